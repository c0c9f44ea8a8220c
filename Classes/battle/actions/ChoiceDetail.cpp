/*
 * Finds a move's targets, by a draw or by the player's touch, and then calls onTargetsPicked().
 * pick() decides between the two. For a choice, openChoice() lights the candidates or pans to the
 * dead pool, then waits for a touch or the timeout. Both end in setTarget(), which closes the
 * choice, marks the pick, restores the board and goes on. waitingForChoice keeps touches out until
 * the candidates are on view and after one has been picked.
 */
#include "battle/actions/ChoiceDetail.h"

#include <algorithm>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Staging.h"
#include "battle/Team.h"
#include "engine/Random.h"
#include "ui/CustomAction.h"
#include "ui/UI_Manager.h"

namespace qm {

namespace {

// Drives both the time bar and the timeout, so the two run out together.
constexpr float kChoiceSeconds = 10;
constexpr float kMarkerSeconds = 1;
constexpr float kMarkerY = 90;
constexpr float kHintBelowTop = 500;
constexpr float kPannedHintAboveCentre = 700;  // Between the health bars and the first row of places.
constexpr int kLitTeamZ = 2;

// Null stands for a dead character who has no icon.
float showMarker(Node* parent) {
    // The seconds are the same without an icon, so the move keeps its pace.
    if (parent) {
        Skeleton* marker = UI_Manager::loadSkeleton(parent, "ui_gameplay/ui_revive_select", {0, kMarkerY});
        marker->play(0, "loop", true);
        marker->runAction(act::sequence({act::delay(kMarkerSeconds), act::removeSelf()}));
    }
    return kMarkerSeconds;
}

void moveUnder(Node* parent, Character* character, int zOrder) {
    // Between the removal and addChild() no parent holds the character, so this reference keeps it
    // alive.
    const Ref<Character> held = character;
    character->removeFromParent(false);
    parent->addChild(character, zOrder);
}

bool isDead(const Character* character) {
    return battle().isInDeadPool(character);
}

}  // namespace

void ChoiceDetail::pick(int count, bool excludeFrontOnChoice, const Character* excluded) {
    targets.clear();
    // The draw also serves teams that are not the player's, and moves that take all targets, where
    // there is nothing to choose.
    if (isRandom || count == kAllTargets || !ownTeam->isPlayer()) {
        targets = findRandomTargets(excludeFrontOnChoice, count, excluded);
        return onTargetsPicked();
    }
    candidates = findAvaliableTargets(excludeFrontOnChoice, excluded);
    // The targets stay empty here, and the move itself has to deal with that.
    if (candidates.empty()) return onTargetsPicked();
    openChoice();
}

void ChoiceDetail::openChoice() {
    ownTeam->setLocalZ(0);
    // One dead candidate is enough to hold the choice in the dead pool. Touches count only once
    // the pan is over, but the timeout starts now, so the half second of panning comes out of the
    // ten.
    if (std::ranges::any_of(candidates, isDead)) {
        panToDeadPool(whileAlive(this, [this] {
            showPrompt(battle().winSize.height / 2 + kPannedHintAboveCentre);
            waitingForChoice = true;
        }));
    } else {
        lightCandidates();
        showPrompt(battle().visibleSize.height - kHintBelowTop);
        waitThen(0, [this] { waitingForChoice = true; });
    }

    choiceTimeout = ownTeam->after(
        kChoiceSeconds, whileAlive(this, [this] { passTarget(candidates[Random::below(std::ssize(candidates))]); }));
    touchListener = battle().listenToTouches({.began = [self = Weak<ChoiceDetail>(this)](const Touch& touch) {
        if (self) self->onTouch(touch.location);
        return false;
    }});
}

// The candidates' teams rise above the dim, so those in them that may not be picked are moved below it.
void ChoiceDetail::lightCandidates() {
    showSkillDim();
    for (const Character* candidate : candidates) candidate->getTeam()->setLocalZ(kLitTeamZ);

    for (const Team* team : {ownTeam.get(), opposingTeam()}) {
        // The z order set above tells which teams hold a candidate. A team without one stays below
        // the dim as a whole.
        if (team->localZ() != kLitTeamZ) continue;
        for (Character* character : team->getAppearedTeammates()) {
            if (std::ranges::find(candidates, character) != candidates.end()) {
                offer(character);
                continue;
            }
            dimmed.push_back({character, character->localZ()});
            moveUnder(battle().boardLayer, character, battle().dimSkillSprite->localZ() - 1);
        }
    }
}

void ChoiceDetail::showPrompt(float hintY) {
    Gameplay& game = battle();
    game.setTimeBarPosObj2(kChoiceSeconds);
    game.targetTimeBar->setToSetupPose();
    game.targetTimeBar->play(0, "select_target");
    game.targetTimeBar->setVisible(true);
    game.targetHintLabel->setY(hintY);
    game.targetHintLabel->setVisible(true);
}

Rect ChoiceDetail::touchBoxOf(const Character& character) const {
    return character.body->boundingBox();
}

// Boxes move with the board, so nobody can be touched who is panned out of sight.
bool ChoiceDetail::isHit(const Character& candidate, Vec2 location) const {
    if (!isDead(&candidate)) return candidate.parent() && touchBoxOf(candidate).contains(candidate.toLocal(location));

    const Node* place = battle().deadPoolPlaceOf(&candidate);
    if (!place) return false;
    const Size size = place->boundingBox().size();
    // The box is centred on the place's position: at (300, 200) with a size of 100 by 80 it starts
    // at (250, 160), in the board layer's space.
    const Vec2 corner = place->position() - size.centre();
    return Rect{corner.x, corner.y, size.width, size.height}.contains(battle().boardLayer->toLocal(location));
}

void ChoiceDetail::onTouch(Vec2 location) {
    if (!waitingForChoice) return;
    // Where boxes overlap, the earlier candidate wins.
    const auto hit = std::ranges::find_if(candidates, [&](const Character* each) { return isHit(*each, location); });
    if (hit != candidates.end()) passTarget(*hit);
}

void ChoiceDetail::setTarget(Character* chosen) {
    Gameplay& game = battle();
    targets = {chosen};
    waitingForChoice = false;
    ownTeam->stopAction(choiceTimeout);
    Events::remove(touchListener);
    game.stopTimeBarPosObj2();
    game.targetTimeBar->setVisible(false);
    game.targetHintLabel->setVisible(false);

    // For a dead pick the move itself pans back.
    if (!isDead(chosen) && isPanned()) panToBoard();
    waitThen(isDead(chosen) ? showMarker(game.deadPoolIconOf(chosen)) : showPicked(chosen), [this] {
        // The board stays lit while the pick is marked, and is restored before the move goes on.
        restoreBoard();
        onTargetsPicked();
    });
}

float ChoiceDetail::showPicked(Character* character) {
    return showMarker(character);
}

void ChoiceDetail::restoreBoard() {
    battle().dimSkillSprite->setVisible(false);
    // Each goes back under its team at the z order noted by lightCandidates(). After a choice in
    // the dead pool the list is empty.
    for (const auto& [character, zOrder] : dimmed) moveUnder(character->getTeam(), character, zOrder);
    dimmed.clear();
    for (Character* candidate : candidates) {
        candidate->getTeam()->setLocalZ(0);
        candidate->hideActionDetails();
    }
}

void ChoiceDetail::panToDeadPool(Step afterwards) {
    UI_Manager::playSound("sound/Gameplay/special_pan_to_underground.m4a");
    battle().boardLayer->runAction(act::sequence(
        {CustomMove::create(kPanSeconds, {0, battle().deadPoolDepth()}), act::call(std::move(afterwards))}));
}

void ChoiceDetail::panToBoard() {
    battle().boardLayer->runAction(CustomMove::create(kPanSeconds, {0, 0}));
}

bool ChoiceDetail::isPanned() {
    // One unit of slack allows for rounding at the end of the pan. With a depth of 800, a board at
    // 799.5 counts as panned and one halfway at 400 does not.
    return battle().boardLayer->y() > battle().deadPoolDepth() - 1;
}

}  // namespace qm

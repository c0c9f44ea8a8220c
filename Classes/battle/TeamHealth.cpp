// A team's shared health, its safety net and its lasting actions.
#include <algorithm>
#include <cmath>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "battle/actions/ActionDetail.h"
#include "battle/actions/TurnBaseAction.h"
#include "ui/CustomAction.h"
#include "ui/LabelStyle.h"

namespace qm {
namespace {

// The cover is as wide as the bar, so at full health it stands a whole 531 aside and at zero it
// lies over the fill.
constexpr Size kBarSize{531, 55};
constexpr LabelStyle kHealthStyle{.english = {Font::Display, 72}, .z = 0, .hidden = true};

constexpr Color kHealedDigits{0, 255, 174};
constexpr float kNumberFlightTime = 0.5f;
constexpr float kNumberRise = 0.85f;  // In body heights.
constexpr float kUsualBodyHeight = 270;

constexpr float kStatusIconStep = 106.86f;
constexpr Vec2 kStatusCounterPosition{-480.88f, 704.03f};
constexpr LabelStyle kStatusCounterStyle{.english = {Font::Display, 48, -6, {kWhite, 3}}, .color = kDarkText, .z = 0};

Vec2 statusCounterPosition(_teamTypes side) {
    return {kStatusCounterPosition.x * mirrorFor(side), kStatusCounterPosition.y};
}

// The first digit carries the others, so that they move and fade as one.
struct Digits {
    Sprite* first = nullptr;
    float widthOfOthers = 0;
};

// The sign shows in the tint alone: gains are coloured, losses and zero are not. Zero still gives
// one digit, so first is set for any delta.
Digits createDigits(int delta) {
    Digits digits;
    for (const char digit : std::to_string(std::llabs(delta))) {
        Sprite* sprite = Sprite::create(std::string("ui_gameplay/png/damage_") + digit + ".png");
        if (delta > 0) sprite->setColor(kHealedDigits);
        if (!digits.first) {
            digits.first = sprite;
            // Without this, the fade that runs on the first digit would leave the others fully
            // visible.
            sprite->setCascadesOpacity(true);
            continue;
        }
        const Size first = digits.first->contentSize();
        const float width = sprite->contentSize().width;
        // With digits 30 wide, the second is centred at 30 + 0 + 15 = 45 and the third at 30 + 30
        // + 15 = 75.
        sprite->setPosition(first.width + digits.widthOfOthers + width / 2, first.height / 2);
        digits.first->addChild(sprite);
        digits.widthOfOthers += width;
    }
    return digits;
}

void flashStatusIcon(Skeleton* icon) {
    Skeleton* flash = icon->add(Skeleton::create("ui_gameplay/vfx-status"));
    flash->setPosition(icon->bone("position1").position());
    flash->runAction(act::sequence({act::delay(flash->play(0, "animation")), act::removeSelf()}));
}

// A stop stays for one more turn, in which it does nothing.
bool isSpent(const TurnBaseAction& lasting) {
    const bool isStop = lasting.getActionDetail()->getActionType() == ACTION_STOP_TEAM_ACTION;
    return lasting.getTurnsCount() < (isStop ? 0 : 1);
}

}  // namespace

// The battle draws the frame of both bars. This side's copy keeps only its own fill, which the stencil covers as
// health is lost.
void Team::addHealthBar() {
    const std::string_view fill = isPlayer() ? "_images/ui/hp_mask" : "_images/ui/hp_mask2";
    for (const std::string& slot : hpBarAnimation->slotNames())
        if (slot != fill) hpBarAnimation->setAttachment(slot, "");

    ColorLayer* cover = ColorLayer::create(kBlack, kBarSize);
    cover->setIgnoresAnchorForPosition(false);
    cover->setAnchor(Anchor::Centre);
    hpBarClipper = battle().hudLayer->add(ClippingNode::create(cover));
    hpBarClipper->setInverted(true);
    hpBarClipper->addChild(hpBarAnimation);
    totalHPLabel = addLabel(battle().hudLayer, "", kHealthStyle);
    showHealth();
}

void Team::showHealth() {
    totalHPLabel->setText(std::to_string(totalHP) + "/" + std::to_string(maxTotalHP));
    // With 300 of 400 the cover moves 0.75 * 531 = 398.25 off the middle, so it still hides a
    // quarter of the fill. A maximum of 0 counts as an empty bar instead of dividing by zero.
    const float share = maxTotalHP > 0 ? static_cast<float>(totalHP) / maxTotalHP : 0;
    const Vec2 middle = hpBarAnimation->position() + hpBarAnimation->bone(isPlayer() ? "mask" : "mask2").worldPosition();
    hpBarClipper->stencil()->setPosition(middle + Vec2{share * kBarSize.width * mirrorFor(teamType), 0});
}

// Returns how long the reactions take. The delta is also an output: a protecting net sets it to 0,
// and a net that breaks leaves the part of the loss that it could not absorb. It is not cut to
// what health could really gain or lose.
float Team::setTotalHP(int* delta, bool ignoreSafetyNet, _attributeTypes, ActionEffect* perCharacterEffect,
                       ActionEffect* afterEffect) {
    // Read before a protecting net zeroes the delta, so that showReactions() can tell a blocked
    // hit from a gain of nothing.
    const bool isHit = *delta < 0;
    const bool meetsNet = isHit && !ignoreSafetyNet && safetyNetValue > 0;
    if (meetsNet && safetyNetProtects) *delta = 0;
    const float time = showReactions(*delta, isHit, perCharacterEffect, afterEffect);
    flyNumber(*delta);

    if (meetsNet && !safetyNetProtects) {
        // A net of 300 hit by -200 keeps 100, and health stays as it is. Hit by -500 it leaves
        // -200: the net goes away and health loses the other 200.
        const int pointsLeft = safetyNetValue + *delta;
        showSafetyNetValue(pointsLeft);
        if (pointsLeft > 0) return time;
        *delta = pointsLeft;
    }
    // At 900 of 1000, a gain of 250 adds 100. Raising a negative maximum to 0 keeps the upper
    // bound from falling below the lower one, for which clamp is undefined.
    totalHP += std::clamp(*delta, -totalHP, std::max(maxTotalHP, 0) - totalHP);
    showHealth();
    return time;
}

float Team::showReactions(int delta, bool isHit, ActionEffect* perCharacterEffect, ActionEffect* afterEffect) {
    float time = 0;
    for (Character* character : appearedTeammates) {
        const bool inFront = character == appearedTeammates.front();
        if (perCharacterEffect) time = std::max(time, perCharacterEffect->playCopy(character, inFront));
        // The net has stopped the hit, so the character blocks and gets no after effect.
        if (isHit && delta == 0) {
            character->playBlock();
            continue;
        }
        if (afterEffect) time += afterEffect->getActionEffectDuration();
        time = std::max(time, isHit ? character->playHurt(afterEffect, inFront)
                                    : character->playRecover(afterEffect, inFront));
    }
    return time;
}

void Team::flyNumber(int delta) {
    const Character* front = appearedTeammates.empty() ? nullptr : appearedTeammates.front().get();
    const float height = front ? front->body->boundingBox().height : kUsualBodyHeight;
    const Vec2 feet = front ? front->position() : Character::positionOfPlace(teamType, 0);

    const auto [number, widthOfOthers] = createDigits(delta);
    // The player's number starts at the feet and runs to the right. The other side's is moved back
    // by the width of its later digits, so that it ends near the feet.
    number->setPosition(feet + Vec2{isPlayer() ? number->contentSize().width / 2 : -widthOfOthers, height});
    battle().hudLayer->addChild(number);
    Action* rise = CustomMove::create(kNumberFlightTime, number->position() + Vec2{0, kNumberRise * height});
    Action* fade = act::sequence({act::delay(kNumberFlightTime / 2), CustomFade::create(kNumberFlightTime / 2, 0)});
    number->runAction(act::sequence({act::together({rise, fade}), act::removeSelf()}));
}

float Team::playOnTeammates(const ActionEffect* effect) {
    if (!effect) return 0;
    float longest = 0;
    for (Character* character : appearedTeammates)
        longest = std::max(longest, effect->playCopy(character, character == appearedTeammates.front()));
    return longest;
}

// Overwrites the net that the team has. A protecting net's value counts turns, which
// endTurnBaseActions() takes off one at a time, while the other kind holds points that
// setTotalHP() uses up. A value of 0 or less clears the net again at once.
float Team::setSafetyNet(int value, bool protects, ActionEffect* effect) {
    safetyNetProtects = protects;
    safetyNetIcon->setSkin(protects ? "protect" : "bonushp");
    safetyNetIcon->setVisible(true);
    safetyNetLabel->setPosition(protects ? statusCounterPosition(teamType)
                                         : safetyNetIcon->bone("text_hp").worldPosition());
    // The net comes after the present actions, so with two of them its index is 2. It must be set
    // before the layout, which leaves out a negative index.
    safetyNetIconIndex = static_cast<int>(turnBaseActions.size());
    updateTurnBaseActionIconPos(true, true);
    showSafetyNetValue(value);
    return playOnTeammates(effect);
}

// A net that is used up goes away.
void Team::showSafetyNetValue(int value) {
    safetyNetValue = std::max(value, 0);
    safetyNetLabel->setText(std::to_string(safetyNetValue));
    if (safetyNetValue == 0) clearSafetyNet();
}

void Team::clearSafetyNet() {
    safetyNetProtects = false;
    safetyNetIcon->setVisible(false);
    safetyNetIconIndex = -1;
    updateTurnBaseActionIconPos(false, false);
}

Skeleton* Team::addStatusIcon() const {
    Skeleton* icon = battle().hudLayer->add(Skeleton::create("ui_gameplay/status_icon"));
    icon->setPosition(battle().winSize.centre());
    icon->bone("position1").x *= mirrorFor(teamType);
    icon->updateWorldTransform();
    return icon;
}

Label* Team::addStatusCounter(Skeleton* icon, int value) const {
    return addLabel(icon, std::to_string(value), kStatusCounterStyle, statusCounterPosition(teamType));
}

// The row starts at the middle of the screen and is mirrored by side. With one action before the
// net and one after it, the offsets are 0, 106.86 and 213.72. The flash goes to the net or to the
// newest action.
void Team::updateTurnBaseActionIconPos(bool playEffect, bool onSafetyNet) {
    std::vector<Skeleton*> row;
    for (TurnBaseAction* lasting : turnBaseActions) row.push_back(lasting->statusIcon);
    if (safetyNetIconIndex >= 0) row.insert(row.begin() + safetyNetIconIndex, safetyNetIcon);
    for (int place = 0; Skeleton* icon : row)
        icon->setX(battle().winSize.width / 2 + place++ * kStatusIconStep * mirrorFor(teamType));

    if (!playEffect) return;
    if (onSafetyNet)
        flashStatusIcon(safetyNetIcon);
    else if (!turnBaseActions.empty())
        flashStatusIcon(turnBaseActions.back()->statusIcon);
}

// As a child it is on stage, so that its detail can run actions.
void Team::addTurnBaseAction(TurnBaseAction* lasting) {
    // The status icon must be set by now, because the layout reads it at once.
    turnBaseActions.push_back(add(lasting));
    updateTurnBaseActionIconPos(true, false);
}

void Team::useTurnBaseAction() {
    if (turnBaseActionIndex >= std::ssize(turnBaseActions)) return endTurnBaseActions();
    // The index moves on first, so that a call from within action() reaches the next one. The
    // reference keeps this action alive even if it leaves the team meanwhile.
    const Ref<TurnBaseAction> lasting = turnBaseActions[turnBaseActionIndex++];
    lasting->action();
}

void Team::endTurnBaseActions() {
    if (safetyNetProtects) showSafetyNetValue(safetyNetValue - 1);
    float wait = 0;
    // Runs over a copy, because removeTurnBaseAction() erases from the list itself. The after
    // effects overlap, so the longest one sets the wait.
    for (TurnBaseAction* lasting : std::vector(turnBaseActions))
        if (isSpent(*lasting)) wait = std::max(wait, removeTurnBaseAction(lasting, true));
    turnBaseActionIndex = 0;
    battle().after(wait, [] { battle().chkIsInstantPrizeTime(); });
}

float Team::removeTurnBaseAction(TurnBaseAction* lasting, bool playAfterEffect) {
    // Leaving the parent and the list may drop the last other references, while the effects are
    // still read at the end.
    const Ref<TurnBaseAction> held = lasting;
    for (const Ref<ActionEffect>& effect : std::exchange(lasting->loopEffects, {})) {
        effect->removeEffects(0);
        for (Character* character : appearedTeammates) std::erase(character->attachedEffects, effect);
        for (Character* character : notAppearedTeammates) std::erase(character->attachedEffects, effect);
    }
    lasting->statusIcon->removeFromParent();
    lasting->removeFromParent();

    const auto place = std::find(turnBaseActions.begin(), turnBaseActions.end(), lasting);
    // The net's index counts the actions before it: at 2 it falls to 1 when the first of them
    // goes. This comes before the erase, which makes the iterator invalid. Without a net the index
    // is -1, below any place.
    if (place - turnBaseActions.begin() < safetyNetIconIndex) --safetyNetIconIndex;
    std::erase(turnBaseActions, held);
    updateTurnBaseActionIconPos(false, false);
    return playAfterEffect ? playOnTeammates(lasting->getEffects().effectAfterLoop) : 0;
}

}  // namespace qm

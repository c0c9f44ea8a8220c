// A team's making, its half of the HUD and its roster.
#include "battle/Team.h"

#include <algorithm>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Staging.h"
#include "battle/actions/Magic.h"
#include "battle/actions/TurnBaseAction.h"
#include "net/PelkoComm.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/TutorialObj.h"

namespace qm {
namespace {

constexpr LabelStyle hudText(Face english, Color color = kWhite) {
    return {.english = english, .color = color, .z = 0, .hidden = true};
}
constexpr LabelStyle kRerollCountStyle = hudText({Font::Black, 48, -10, {{28, 28, 28}, 6}});
constexpr LabelStyle kDeckHintStyle{.english = {Font::Heavy, 48}, .chinese = {Font::Chinese, 48}, .hidden = true};

// From the middle of the window.
constexpr Vec2 kDeckHintPosition{0, 696.57f};
constexpr Vec2 kRerollCountPosition{327.56f, -908.77f};

constexpr float kPictureWidth = 88;
constexpr float kPictureMaskScale = 8.f / 9;
constexpr float kSettleTime = 0.25f;          // A breath after the formation has changed.
constexpr int kTutorialListenerPriority = 2;  // After the battle's own.

// The second tutorial grants one item and the others none. Outside tutorials, the player's own
// items and the battle's free ones add up.
int startingRerollItems() {
    if (const int tutorial = battle().getTutorialIdx(); tutorial != 0) return tutorial == 2 ? 1 : 0;
    return cached(Document::StartGame)["player"]["reRoll"].asInt() + battle().getFreeRerollCount();
}

Skeleton* createAtCentre(std::string_view path) {
    Skeleton* skeleton = Skeleton::create(path);
    skeleton->setPosition(battle().winSize.centre());
    skeleton->setVisible(false);
    return skeleton;
}

}  // namespace

Team* Team::create(const std::string& name, _teamTypes type, const std::vector<int>& heroIds,
                   const std::vector<int>& heroLevels, const std::vector<int>& magicIds,
                   const std::vector<int>& cardOrder) {
    Team* team = make<Team>(type);
    if (team->isPlayer()) team->rerollItemCount = startingRerollItems();
    // The cards have to be dealt before init, which copies the health that dealCards has added up.
    team->dealCards(heroIds, heroLevels, magicIds);
    team->cardOrder.assign(cardOrder.begin(), cardOrder.end());
    team->init(name);
    return team;
}

Team::~Team() {
    for (Character* character : notAppearedTeammates) character->cleanup();
    Events::remove(tutorialEventListener);
    Events::remove(touchListener);  // It belongs to the scene, which may outlive the side.
}

void Team::dealCards(const std::vector<int>& heroIds, const std::vector<int>& heroLevels,
                     const std::vector<int>& magicIds) {
    int cardIndex = 0;
    for (const int heroId : heroIds) {
        // The list of levels may be shorter than that of heroes. A missing level, or one below 1,
        // counts as 1.
        const int level = cardIndex < std::ssize(heroLevels) ? std::max(heroLevels[cardIndex], 1) : 1;
        // The index advances even when the id is unknown and no character comes back, so that
        // later cards still match the indices in cardOrder. Three heroes with an unknown second
        // one get 0 and 2, and the first magic gets 3.
        if (Character* character = Character::createFromCatalogue(cardIndex++, this, heroId, level)) {
            notAppearedTeammates.push_back(character);
            maxTotalHP += character->getHP();
        }
    }
    // A magic stays a child once it is played: its detail still runs, and lasting actions borrow its bundles.
    for (const int magicId : magicIds)
        if (Magic* magic = Magic::createFromCatalogue(cardIndex++, this, magicId)) magics.push_back(add(magic));
}

bool Team::init(const std::string& name) {
    Gameplay& scene = battle();
    Layer* hud = scene.hudLayer;
    const Vec2 centre = scene.winSize.centre();
    // The side starts at full health, the sum over its heroes.
    totalHP = maxTotalHP;

    cardDeckAnimation = hud->add(createAtCentre("ui_card/card-animation"), 1);
    cardDeckHintLabel = addLabel(hud, isPlayer() ? scene.text91403 : "", kDeckHintStyle, centre + kDeckHintPosition);
    hpBarAnimation = createAtCentre("ui_gameplay/hp_bar");
    addHealthBar();
    safetyNetIcon = addStatusIcon();
    safetyNetIcon->setVisible(false);
    safetyNetLabel = addStatusCounter(safetyNetIcon, safetyNetValue);
    rerollCountLabel = addLabel(hud, "", kRerollCountStyle, centre + kRerollCountPosition);
    addProfile(name);
    currentPlayerEffect = hud->add(createAtCentre("ui_gameplay/vfx-currentPlayer"));
    currentPlayerEffect->setScaleX(mirrorFor(teamType));
    currentPlayerEffect->play(0, "loop", true);

    // The scene holds this listener, so it reaches the team through a weak reference and checks it
    // on each touch. It returns false because it only observes the tap and does not claim it.
    touchListener = scene.listenToTouches({.began = [team = Weak(this)](const Touch&) {
        if (team) team->skipCardWait();
        return false;
    }});
    tutorialEventListener = Events::listen(this, TutorialObj::kEvent, kTutorialListenerPriority,
                                           [this](const std::string& trigger) { onTutorialEvent(trigger); });
    return true;
}

void Team::addProfile(const std::string& name) {
    Gameplay& scene = battle();
    const std::string& picturePath = isPlayer() ? scene.getPlayerImagePath() : scene.getEnemyImagePath();
    profilePicture = createProfilePicture(picturePath, kPictureWidth);
    profilePictureClipper = scene.hudLayer->add(createRoundClip(profilePicture, kPictureMaskScale));
    profilePicture->setVisible(false);

    Face face = teamNameFace(name, teamType);
    face.kerning = -6;
    face.outline = {kWhite, 3};
    teamNameLabel = addLabel(scene.hudLayer, name, hudText(face, kBlack));
}

int Team::placeOf(const Character* character) const {
    const auto place = std::find(appearedTeammates.begin(), appearedTeammates.end(), character);
    return place == appearedTeammates.end() ? -1 : static_cast<int>(place - appearedTeammates.begin());
}

void Team::addTeammate(Character* character) {
    // A character that is already in the deck or on the board is not added again, so the two lists
    // stay free of duplicates.
    const bool inDeck = std::count(notAppearedTeammates.begin(), notAppearedTeammates.end(), character) > 0;
    if (!inDeck && placeOf(character) < 0) notAppearedTeammates.push_back(character);
}

float Team::removeTeammate(Character* character, bool animated, float delay) {
    // Holds the character while both lists give up their references to it.
    const Ref<Character> leaver = character;
    // The effects are moved out of the character before the loop, so a change to attachedEffects
    // while one is being removed cannot upset the iteration.
    for (const Ref<ActionEffect>& effect : std::exchange(leaver->attachedEffects, {})) {
        effect->removeEffects(0);
        // A lasting action may hold the same effect among its loops, so it has to let go of it
        // too.
        for (TurnBaseAction* lasting : turnBaseActions) std::erase(lasting->loopEffects, effect);
    }
    std::erase(notAppearedTeammates, leaver);
    std::erase(appearedTeammates, leaver);
    return leaver->callToHide(animated, delay);
}

void Team::takeOver(Character* character) {
    const Ref<Character> newcomer = character;
    // Leaving comes first, while getTeam() still names the old side. After changeTeam, the removal
    // would search the lists of the new side and leave the character in the old ones.
    newcomer->getTeam()->removeTeammate(newcomer, false, 0);
    newcomer->removeFromParent(false);
    newcomer->changeTeam(this);
    addTeammate(newcomer);
}

float Team::sendToDeadPool(Character* character, bool animated) {
    // Between leaving the lists and entering the dead pool, this may be the only reference to the
    // character.
    const Ref<Character> fallen = character;
    const float seconds = removeTeammate(fallen, animated, 0);
    fallen->removeFromParent(false);
    battle().addTeammateToDeadPool(fallen);
    return seconds;
}

// Expects the newcomer to be on the board already, so the side is too full only when the count
// exceeds kBoardPlaces. In that case the death animation, the failure banner and the move to the
// dead pool follow one another, and `afterwards` runs last. Otherwise it runs at once, before this
// call returns.
void Team::enforceBoardLimit(Character* newcomer, std::function<void()> afterwards) {
    if (std::ssize(appearedTeammates) <= kBoardPlaces) return afterwards();

    battle().playedDieSounds.clear();
    after(newcomer->playDieAnimation(false, true, nullptr, nullptr), [this, newcomer, afterwards] {
        after(battle().showSummonFailure(), [this, newcomer, afterwards] {
            sendToDeadPool(newcomer, false);
            afterwards();
        });
    });
}

float Team::callTeammate(Character* character, bool isRevive, float delay, ActionEffect* appearEffect) {
    // A character that is already on the board stays as it is, and 0 tells the caller that there
    // is nothing to wait for.
    if (placeOf(character) >= 0) return 0;
    // The board takes its reference before the deck drops its own, so the character is held
    // throughout.
    appearedTeammates.push_back(character);
    std::erase(notAppearedTeammates, character);
    return character->callToAppear(isRevive, delay, appearEffect);
}

float Team::putTeammateToTheFront(Character* character) {
    const int place = placeOf(character);
    // This covers both the character already in front, at 0, and one that is not on the board, at
    // -1.
    if (place <= 0) return 0;
    const auto front = appearedTeammates.begin();
    // Only the chosen character jumps the queue; those before it move back one place in their old
    // order. With place 2, A B C D becomes C A B D.
    std::rotate(front, front + place, front + place + 1);
    return resetTeammatePos(0);
}

float Team::resetTeammatePos(float delay) {
    return regroup(true, delay);
}

float Team::regroup(bool animated, float delay) {
    bool anyMoves = false;
    // The compound assignment does not short-circuit, so each character gets its new place even
    // after one has reported a move.
    for (int place = 0; Character * character : appearedTeammates)
        anyMoves |= character->moveToPlace(place++, animated, delay);
    if (anyMoves) playUnlessMuted("sound/Gameplay/character_switch_place.m4a");
    // The settling time counts even if nobody moves: without animation or delay the result is 0.25
    // seconds.
    return delay + (animated ? Character::kMoveTime : 0) + kSettleTime;
}

float Team::pickThe1stTeammate() {
    // The flag is set only when there is a character to call, so a side with an empty deck can be
    // asked again later.
    if (firstTeammatePicked || notAppearedTeammates.empty()) return 0;
    firstTeammatePicked = true;
    // This is the front of the deck and not the next entry of cardOrder, which is left untouched.
    return callTeammate(notAppearedTeammates.front(), false, 0, nullptr);
}

}  // namespace qm

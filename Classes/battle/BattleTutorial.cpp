/*
 * Builds the script of a tutorial battle and runs the effect of its steps. init queues the steps
 * with the guide and stores their reactions by text in one map; later, when the guide announces a
 * step through its event, the listener looks the text up and calls the reaction. Reactions work
 * directly on the battle scene: they dim it, raise nodes by global z, point arrows or let the turn
 * go on. While a card is shown, update keeps it in place on the guide's bubble.
 */
#include "battle/BattleTutorial.h"

#include <json/value.h>

#include "battle/Character.h"
#include "battle/CharacterCard.h"
#include "battle/Gameplay.h"
#include "battle/InstantPrize.h"
#include "battle/Scoreboard.h"
#include "battle/Team.h"
#include "core/JsonView.h"
#include "engine/Audio.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr TutorialStepKind kMiddle = TUTORIAL_STEP_BUBBLE_MIDDLE;
constexpr TutorialStepKind kTop = TUTORIAL_STEP_BUBBLE_TOP;
constexpr TutorialStepKind kBottom = TUTORIAL_STEP_BUBBLE_BOTTOM;
constexpr TutorialStepKind kBig = TUTORIAL_STEP_BIG_ALERT;

// Triggers that come more than once. Their reaction is given the first time.
constexpr const char* kCanChooseSkill = "tutorialEventCanChooseSkill";
constexpr const char* kHideCard = "tutorialEventHideCard";
constexpr const char* kChkIfWin = "tutorialEventChkIfWin";

// Global z orders.
constexpr float kDimZ = 1.5f;
// The dim picture at 1.5 covers a skill button (1), its labels (1.1) and its effect (1.2), while a
// highlighted node at 1.6 stands out above it.
constexpr float kHighlightZ = 1.6f;
constexpr float kResultSelectorZ = 3;
constexpr float kCardZ = 3.12f;
constexpr float kCardSelectorZ = 3.13f;

constexpr float kPrizeHoldSeconds = 0.8f;  // Where the won prize's animation fires "hold".

void setSkillButtonZ(Character* character, float buttonZ, float labelZ) {
    character->skillButton->setGlobalZ(buttonZ);
    character->skillNameLabel->setGlobalZ(labelZ);
    character->skillDetailLabel->setGlobalZ(labelZ);
}

InstantPrize* createGemPrize() {
    Json::Value prize;
    prize["item"] = "gem";
    prize["qty"] = 30;
    return InstantPrize::create(prize);
}

}  // namespace

BattleTutorial* BattleTutorial::create(Gameplay& scene) {
    return makeAndInit<BattleTutorial>(scene);
}

bool BattleTutorial::init() {
    guide = add(TutorialObj::create());
    scene.tutorialObj = guide;
    // Battle 1 starts with 0 experience, and battle 2 with kTutorialExp * (2 - 1), one battle's
    // worth.
    scene.setExperience(Experience::of(BattleResult::kTutorialExp * (scene.tutorialIdx - 1), 1));
    if (scene.tutorialIdx == 1) scriptFirstBattle();
    if (scene.tutorialIdx == 2) scriptSecondBattle();

    tutorialEventListener = Events::listen(this, TutorialObj::kEvent, 1, [this](const std::string& step) {
        // Steps without a reaction have no entry in the map and are passed over here.
        if (const auto found = reactions.find(step); found != reactions.end()) found->second();
    });
    scheduleUpdate();
    return true;
}

void BattleTutorial::say(TutorialStepKind place, int textId, Reaction reaction) {
    // A step is known by its text, so even a missing one needs a text of its own.
    const std::string text = UI_Manager::getAnyText(textId);
    addStep(place, text.empty() ? std::to_string(textId) : text, std::move(reaction));
}

void BattleTutorial::trigger(const std::string& name, Reaction reaction) {
    addStep(TUTORIAL_STEP_TRIGGER, name, std::move(reaction));
}

// An existing entry is kept by emplace, so the first reaction given for a text serves every later
// step with that text, and a second one is dropped. Repeated triggers rely on this; bubbles with
// different reactions need different texts.
void BattleTutorial::addStep(TutorialStepKind kind, const std::string& text, Reaction reaction) {
    guide->addStep(kind, text);
    if (reaction) reactions.emplace(text, std::move(reaction));
}

// The lambda keeps only the pointer, so the name has to outlive the script, as string literals do.
BattleTutorial::Reaction BattleTutorial::pointAt(const char* arrow) {
    return [this, arrow] { guide->showArrowWithPos(arrow); };
}

void BattleTutorial::scriptFirstBattle() {
    scene.diceQueue = {4, 2, 1, 2, 1};
    scriptOpening();
    scriptFirstRoll();
    scriptCardDraws();
    say(kBottom, 102419);
    say(kBottom, 102420, [this] { guide->showSelector("result", kResultSelectorZ); });
    trigger("tutorialEventFinishGame", [this] { scene.acceptTouchesNextFrame(); });
}

void BattleTutorial::scriptOpening() {
    say(kMiddle, 102402);
    say(kMiddle, 102403, [this] {
        guide->showArrowWithPos("team_tutor");
        highlight(teammate(0)->body);
    });
    say(kTop, 102404, [this] {
        endHighlight(teammate(0)->body);
        guide->showArrowWithPos("hp_bar_tutor");
        // endHighlight has just hidden the dim picture, so it is shown again, now at global z 0
        // and with no node raised above it.
        scene.dimSkillSprite->setVisible(true);
    });
    say(kBottom, 102405, [this] { scene.dimSkillSprite->setVisible(false); });
    trigger("tutorialEventDecideWhoGo", [this] { scene.decideWhoGo(); });
    say(kBottom, 102406);
    trigger("tutorialEventKnowWhoFirst", [this] { scene.endCoinToss(); });
}

void BattleTutorial::scriptFirstRoll() {
    say(kBottom, 102407, [this] { highlight(scene.rollButton); });
    say(kBottom, 102408);
    trigger("tutorialEventCanRollDice", [this] {
        endHighlight(scene.rollButton);
        scene.startRollTimer();
    });
    say(kBottom, 102409, pointAt("dice_tutor"));
    say(kBig, 102410, [this] { showCard(); });
    say(kBig, 102444, [this] { guide->showSelector("card", kCardSelectorZ); });
    say(kBottom, 102411, [this] {
        tutorialCard->removeFromParent();
        guide->showArrowWithPos("skill_tutor");
    });
    // The later triggers of this name in the first battle carry no reaction and run this one
    // again.
    trigger(kCanChooseSkill, [this] { openChoice(); });
}

// The player's team reacts to the card triggers itself.
void BattleTutorial::scriptCardDraws() {
    say(kMiddle, 102412);
    say(kBottom, 102413, [this] { scene.showChoices(); });
    trigger(kCanChooseSkill);
    say(kBottom, 102414);
    say(kBottom, 102415);
    trigger("tutorialEventShowCard");
    say(kBottom, 102416);
    trigger(kHideCard);
    say(kBottom, 102417, [this] { startSpotlight(); });
    trigger(kCanChooseSkill);
    say(kBottom, 102418);
    trigger(kHideCard);
}

void BattleTutorial::scriptSecondBattle() {
    scene.diceQueue = {1, 4, 4, 4, 1, 2, 2};
    say(kMiddle, 102430);
    trigger(kChkIfWin, [this] { scene.chkIfWinOrLose(); });
    say(kMiddle, 102431, pointAt("kill_tutor"));
    trigger(kCanChooseSkill, [this] { openChoice(); });
    say(kMiddle, 102432);
    trigger(kChkIfWin);
    say(kTop, 102433);
    trigger("tutorialEventCanShowChoices", [this] {
        if (scene.mayReroll()) guide->showArrowWithPos("reroll_tutor");
        scene.showChoices();
    });
    scriptInstantPrize();
}

void BattleTutorial::scriptInstantPrize() {
    scene.instantPrizes.push_back(createGemPrize());

    // This runs while the script is being built and not as a step, so the scene must have made
    // instantPrizeCutIn and instantPrizeVfx before it creates the tutorial.
    holdForGuide(scene.instantPrizeCutIn, "instantprize_tutor");
    say(kBottom, 102434);
    trigger("tutorialEventContinueShowingInstantPrizeNotice", [this] {
        scene.instantPrizeCutIn->setTimeScale(0, 1);
        scene.shrinkAnnouncement(1);
    });

    holdForGuide(scene.instantPrizeVfx, nullptr);
    say(kBottom, 102435);
    trigger("tutorialEventContinueShowingInstantPrizeEffect", [this] { finishWonPrize(); });
}

// Expects at least one character on the board. A place beyond the last gives the last: with one
// character there, place 1 becomes min(1, 0) = 0.
Character* BattleTutorial::teammate(int place) const {
    const auto& board = scene.playerTeam->getAppearedTeammates();
    return board[std::min<std::size_t>(place, board.size() - 1)];
}

void BattleTutorial::highlight(Node* node) {
    scene.dimSkillSprite->setVisible(true);
    scene.dimSkillSprite->setGlobalZ(kDimZ);
    node->setGlobalZ(kHighlightZ);
}

void BattleTutorial::endHighlight(Node* node) {
    scene.dimSkillSprite->setVisible(false);
    scene.dimSkillSprite->setGlobalZ(0);
    node->setGlobalZ(0);
}

void BattleTutorial::showCard() {
    tutorialCard = guide->add(CharacterCard::create(teammate(0)));
    tutorialCard->setFaceGlobalZ(kCardZ);
    // Puts the card on the bubble at once; otherwise it would stand at its default place until the
    // next update.
    update(0);
    guide->showSelector("card", kCardSelectorZ);
}

void BattleTutorial::update(float) {
    // There is no card before showCard, nor after the script has removed it.
    if (!tutorialCard) return;
    const Size scale = guide->getBubbleBoneScale(true, "card-position");
    tutorialCard->setPosition(guide->getBubblePosPlusBonePos(true, "card-position"));
    tutorialCard->setScale(scale.width, scale.height);
}

// The same reaction serves both battles and several rounds, so it tells the lessons apart itself.
// Outside these three rounds it shows no arrow and just opens the choice.
void BattleTutorial::openChoice() {
    if (scene.isTutorialRound(1, 1)) guide->showArrowWithPos("skill_tutor");
    if (scene.isTutorialRound(1, 3)) guide->showArrowWithPos("slime_tutor");
    if (scene.isTutorialRound(2, 1)) guide->showArrowWithPos("kill_tutor");
    scene.runActionSequence();
    scene.acceptTouchesNextFrame();
}

// Only the newcomer and its skill stay above the dim picture.
void BattleTutorial::startSpotlight() {
    guide->showArrowWithPos("slime_tutor");
    scene.playerTeam->setLocalZ(0);
    setSkillButtonZ(teammate(0), 0, 0);
    teammate(1)->body->setGlobalZ(0.1f);
}

Character* BattleTutorial::endSpotlight() {
    // 1 and 1.1 are the global z values that Character gives its button and labels when it makes
    // them, so the two places have to agree.
    setSkillButtonZ(teammate(0), 1, 1.1f);
    teammate(1)->body->setGlobalZ(0);
    return teammate(1);
}

// Refusing the front character changes nothing, so the spotlight stays on after a refused choice.
// Any other character is allowed, and during the spotlight that choice also puts the z orders
// back.
bool BattleTutorial::allowsChoiceOf(const Character* character) {
    const bool isSpotlit = scene.isTutorialRound(1, 3);
    if (character == teammate(0)) return !isSpotlit && !scene.isRerollLesson();
    if (isSpotlit) endSpotlight();
    return true;
}

// Freezes the animation at its "hold" event by setting the time scale of track 0 to 0. It stays
// frozen until a later trigger step sets the scale back to 1.
void BattleTutorial::holdForGuide(Skeleton* skeleton, const char* arrow) {
    skeleton->onEvent([this, skeleton, arrow](int, const std::string& event) {
        if (event != "hold") return;
        skeleton->setTimeScale(0, 0);
        guide->showBubble();
        if (arrow) guide->showArrowWithPos(arrow);
    });
}

void BattleTutorial::finishWonPrize() {
    scene.instantPrizeVfx->setTimeScale(0, 1);
    Audio::resumeEffect(scene.chestDropSoundId);
    // The animation has already run for kPrizeHoldSeconds, so only the rest is waited for: one of
    // 2 seconds leaves 1.2.
    after(scene.instantPrizeVfx->durationOn(0) - kPrizeHoldSeconds, [this] {
        scene.instantPrizeVfx->setVisible(false);
        if (scene.wonInstantPrizes.back()->getInstantPrize()) scene.useChosenSkill();
    });
}

}  // namespace qm

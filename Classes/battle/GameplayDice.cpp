// From the moment a roll is due to the choice of the acting character. The server decides every die.
#include <span>

#include "battle/BattleTutorial.h"
#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Staging.h"
#include "battle/Team.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "net/PelkoComm.h"
#include "ui/Sounds.h"
#include "ui/TutorialObj.h"

namespace qm {
namespace {

constexpr float kRollButtonEntrance = 0.2f;
constexpr float kAutoRollSeconds = 3;
constexpr float kRollSeconds = 1;
constexpr float kChoiceSeconds = 10;

constexpr const char* kRollingParticles = "particles/dice-rollStart.plist";
constexpr int kBehindDie = -1;  // In front, sparks would pass for pips.

// A duel opponent hesitates for uneven times, as a person would.
struct Hesitation {
    // Exclusive upper bound for a draw from 0 to 99. It is cumulative, so a band's own chance is
    // the difference from the band before it.
    int belowPercent;
    float seconds;
};
// Bounds must rise and end at 100 so that each draw finds a band. Here the chances are 50, 30, 10
// and 10 percent.
constexpr Hesitation kBeforeRolling[] = {{50, 0.1f}, {80, 0.3f}, {90, 0.5f}, {100, 0.8f}};
constexpr Hesitation kBeforeActing[] = {{30, 0.3f}, {50, 0.4f}, {80, 0.6f}, {90, 0.8f}, {100, 1.0f}};
constexpr float kFixedPauseBeforeRolling = 0.3f;
constexpr float kFixedPauseBeforeActing = 0.5f;

// The first band above the draw decides. In kBeforeRolling a draw of 85 passes 50 and 80, stops at
// 90 and gives 0.5 seconds.
float drawPause(std::span<const Hesitation> bands) {
    const int percent = Random::below(100);
    for (const Hesitation& band : bands) {
        if (percent < band.belowPercent) return band.seconds;
    }
    return 0;
}

// An empty board gives nullptr and makes no draw, as there is no index to pick.
Character* anyOnBoard(Team& team) {
    const auto& board = team.getAppearedTeammates();
    return board.empty() ? nullptr : board[Random::below(static_cast<int>(board.size()))].get();
}

std::string dieSkin(int value) {
    return "dice_" + std::to_string(value);
}

}  // namespace

// Returns how many of the values were faces of the die.
int Gameplay::queueDice(JsonView values) {
    int count = 0;
    for (const int value : values.asInts()) {
        // A value that isn't a face is skipped, not clamped: 1, 0, 2 adds two dice and returns 2.
        // Later steps build a skin name from the value and compare it with the lucky number.
        if (value < 1 || value > kDieFaces) continue;
        // Added at the back while rollDice takes from the front, so dice are used in the order the
        // server sent them.
        diceQueue.push_back(value);
        ++count;
    }
    return count;
}

// This check is what rollDice relies on when it takes a die without looking. With an empty queue
// the server is asked for more dice and no roll starts here.
void Gameplay::rollOrAskForDice(bool reroll) {
    if (!diceQueue.empty()) return beforeRollingDice(reroll);
    serverLink().getMoreDice();
    awaitAnswer(EVENT_MORE_DICE);
}

// A re-roll is thrown at once, the player gets the button, and the opponent appears to think
// first. All three ways end in rollDice.
void Gameplay::beforeRollingDice(bool reroll) {
    if (reroll) {
        rollDice(true);
    } else if (isPlayersTurn()) {
        showRollButton();
    } else {
        think(isDuel() ? drawPause(kBeforeRolling) : kFixedPauseBeforeRolling, [this] { rollDice(false); });
    }
}

void Gameplay::think(float pause, std::function<void()> afterwards) {
    thinkingAnim->setVisible(true);
    thinkingAnim->setToSetupPose();
    const float entrance = thinkingAnim->play(0, Localized{"fade_in", "fade_in_tc"}.inLanguage());
    const float lap = thinkingAnim->queue(0, Localized{"loop", "loop_tc"}.inLanguage(), true);
    // Waits for the pause, the entrance and one lap of the loop, then for the fade-out, before
    // going on. With 0.3, 0.4 and 1.2 seconds the fade-out starts at 1.9.
    after(pause + entrance + lap, [this, afterwards = std::move(afterwards)] {
        after(flash(thinkingAnim, Localized{"fade_out", "fade_out_tc"}.inLanguage()), afterwards);
    });
}

void Gameplay::showRollButton() {
    resetTimeBar(timeBarPosObj);
    rollButton->setVisible(true);
    rollButton->play(0, "fade_in");
    playUnlessMuted("sound/Gameplay/Utilities/roll_button_pop_up.m4a");
    after(kRollButtonEntrance, [this] {
        // In this tutorial round the guide speaks in place of the timer. Touches and the automatic
        // roll both wait until startRollTimer is called.
        if (isTutorialRound(1, 1)) {
            tutorialObj->showBubble();
        } else {
            startRollTimer();
        }
    });
}

void Gameplay::startRollTimer() {
    acceptTouchesNextFrame();
    rollButtonTitleLabel->setVisible(true);
    runTimeBar(timeBarPosObj, kAutoRollSeconds);
    // The handle does two jobs: it rolls when time runs out, and while it is set awaitedTouch
    // reads a tap as a roll.
    beforeRollAction = after(kAutoRollSeconds, [this] { rollDice(false); });
}

// Needs at least one die in diceQueue, because front() on an empty queue is undefined. The button,
// the timer, a re-roll and the opponent's pause all end up here.
void Gameplay::rollDice(bool reroll) {
    setRollButtonPressed(false);
    canTouch = false;
    // A roll by button would otherwise leave the timer running, and it would take a second die
    // from the queue.
    cancel(beforeRollAction);
    timeBarPosObj->stopAllActions();
    diceRollStartParticles = nullptr;
    removeLuckyParticles();

    diceRollSoundId = playUnlessMuted("sound/Gameplay/Utilities/dice_roll.m4a");
    // The number is fixed before the die is even shown. A tap that stops the die only cuts the
    // animation short.
    rollingResult = diceQueue.front();
    diceQueue.pop_front();

    // Only the player's own first roll has a button to fade out. If that takes 0.5 seconds, the
    // die is thrown at 0.5 and stops by itself at 1.5; otherwise it is thrown without a wait.
    const float wait = !reroll && isPlayersTurn() ? putRollButtonAway() : 0;
    rollingAction = runAction(act::sequence({act::delay(wait), act::call([this, reroll] { throwDie(reroll); }),
                                             act::delay(kRollSeconds), act::call([this] { stopRolling(); })}));
}

// Returns the fade-out's length for the caller to wait. The skeleton itself stays visible until
// throwDie hides it.
float Gameplay::putRollButtonAway() {
    rollButtonTitleLabel->setVisible(false);
    return rollButton->play(0, "fade_out");
}

void Gameplay::throwDie(bool reroll) {
    rollButton->setVisible(false);
    dice->setVisible(true);
    dice->setSkin(dieSkin(rollingResult));
    dice->play(0, reroll ? "reroll-start" : "animation");
    if (reroll) {
        addBurst(dice, "particles/dice-reroll.plist", kBehindDie);
        rerollVfx->setVisible(true);
        rerollVfx->play(0, "start");
        rerollBackVfx->setVisible(true);
        rerollBackVfx->play(0, "animation");
    }
    // A tap may stop the player's die early.
    if (isPlayersTurn()) acceptTouchesNextFrame();
}

// These names come from the die's animation and must match it letter for letter. A name that
// differs would drop its effect without an error.
void Gameplay::onDieEvent(const std::string& event) {
    if (event == "start-dice-rollStart") diceRollStartParticles = addBurst(dice, kRollingParticles, kBehindDie);
    if (event == "stop-dice-rollStart") diceRollStartParticles = nullptr;
    if (event == "stat-dice-rollResultAB") showDieResultParticles();
}

void Gameplay::showDieResultParticles() {
    diceResultParticlesA = addBurst(dice, "particles/dice-rollResultA.plist", kBehindDie);
    diceResultParticlesB = addBurst(dice, "particles/dice-rollResultB.plist", kBehindDie);
}

// The pointer is cleared as well, so a further call does nothing. Both rollDice and putChoicesAway
// call this, whether or not the last roll was lucky.
void Gameplay::removeLuckyParticles() {
    if (luckyRollParticles) luckyRollParticles->removeFromParent();
    luckyRollParticles = nullptr;
}

// Reached by a tap or by the end of the throw. Cancelling rollingAction keeps the throw from
// stopping the die a second time after a tap.
void Gameplay::stopRolling() {
    canTouch = false;
    cancel(rollingAction);
    // The track goes first, or the animation would pose the die again over the setup pose.
    dice->clearTrack(0);
    dice->setToSetupPose();
    dice->setSkin(dieSkin(rollingResult));

    // rerollDice can reset luckyNumber to 0. That matches no roll, since queueDice drops values
    // below 1.
    const bool isLucky = isPlayersTurn() && rollingResult == luckyNumber;
    Audio::stopEffect(diceRollSoundId);
    playUnlessMuted(isLucky ? "sound/Gameplay/Utilities/dice_roll_stop_super.m4a"
                            : "sound/Gameplay/Utilities/dice_roll_stop_normal.m4a");
    if (isLucky) {
        luckyRollParticles = addBurst(dice, kRollingParticles, kBehindDie);
        // Burns until removeLuckyParticles takes it away, either at the next roll or when the
        // choices are put away.
        luckyRollParticles->setDuration(Particles::kEndless);
    }

    if (!isPlayersTurn()) {
        think(isDuel() ? drawPause(kBeforeActing) : kFixedPauseBeforeActing,
              [this] { action(anyOnBoard(*enemyTeam)); });
    } else if (isTutorialRound(1, 2) || isRerollLesson()) {
        // The guide takes over here, so showChoices doesn't run and no choice timer starts from
        // this branch.
        tutorialObj->showBubble();
    } else {
        showChoices();
    }
}

// isRerolling ends the lesson: after the second throw stopRolling goes on to the normal choices
// and doesn't start the guide again.
bool Gameplay::isRerollLesson() const {
    return isTutorialRound(2, 2) && !isRerolling;
}

void Gameplay::showChoices() {
    if (!isPlayersTurn()) return;
    choiceHintLabel->setVisible(true);
    dimSkillSprite->setVisible(true);
    playerTeam->showRerollItemCountDisplayOrNot(true);
    // Raised for the time of the choice; putChoicesAway sets it back to 0.
    playerTeam->setLocalZ(2);
    for (Character* character : playerTeam->getAppearedTeammates()) character->showActionDetails(rollingResult);
    resetTimeBar(timeBarPosObj);

    if (tutorialIdx == 1 || isTutorialRound(2, 1)) {
        // The guide speaks first and opens the choice afterwards. In round 2 it is speaking already.
        if (roundCount == 1 || roundCount == 3) tutorialObj->showBubble();
        // Leaves before the timer and the touches are started, so the player can't choose yet.
        return;
    }
    // The re-roll lesson has no time limit, but touches are still accepted.
    if (!isRerollLesson()) runActionSequence();
    acceptTouchesNextFrame();
}

void Gameplay::runActionSequence() {
    // A restart drops the earlier timer, so two timers can't both make a choice.
    cancel(actionSequence);
    runTimeBar(timeBarPosObj, kChoiceSeconds);
    actionSequence = after(kChoiceSeconds, [this] { onChoiceTimeOut(); });
}

void Gameplay::onChoiceTimeOut() {
    actionSequence = nullptr;
    // A finger may still be holding the re-roll button. Without this its release would ask for a
    // re-roll after the action has begun.
    setRerollButtonPressed(false);
    playerTeam->showRerollItemCountDisplayOrNot(false);
    // Time running out doesn't skip the turn: a random character of the player's acts, or in this
    // tutorial round the one that endSpotlight returns.
    action(isTutorialRound(1, 3) ? tutorial->endSpotlight() : anyOnBoard(*playerTeam));
}

// Undoes what showChoices set up and also clears the die and its effects. Touches stay closed
// until a later step opens them.
void Gameplay::putChoicesAway() {
    canTouch = false;
    if (tutorialObj) tutorialObj->hideArrowWithPos();
    timeBarPosObj->stopAllActions();
    removeLuckyParticles();
    for (Node* node : std::initializer_list<Node*>{rerollVfx, dice, rerollBackVfx, choiceHintLabel, dimSkillSprite}) {
        node->setVisible(false);
    }
    playerTeam->setLocalZ(0);
    enemyTeam->setLocalZ(0);
    for (Character* character : getCurrentTeam()->getAppearedTeammates()) character->hideActionDetails();
}

// A re-roll from a skill gives up the lucky number, so chkIfGetInstantPrize returns early and the
// new roll can't win the prize. A re-roll that isn't from a skill keeps the number in play.
void Gameplay::rerollDice(bool fromSkill) {
    if (fromSkill) {
        hasLuckyNumber = false;
        luckyNumber = 0;
    }
    choiceHintLabel->setVisible(false);
    dimSkillSprite->setVisible(false);
    after(0, [this] {
        isRerolling = true;
        rollOrAskForDice(true);
    });
}

}  // namespace qm

// The turn machine, from the first characters to the last move.
#include <algorithm>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Staging.h"
#include "battle/Team.h"
#include "battle/actions/ActionEffect.h"
#include "core/Placeholders.h"
#include "core/Settings.h"
#include "engine/Random.h"
#include "ui/Sounds.h"
#include "ui/TutorialObj.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kOpponentLeftText = 91417;

constexpr int kPlayerBeginsPercent = 65;
constexpr int kOpponentStaysPercent = 20;

constexpr float kPause = 0.5f;
constexpr float kShortPause = 0.25f;
constexpr float kCoinLandsSeconds = 1;     // Into the coin's "result".
constexpr float kCoinHoldSeconds = 0.95f;  // Where the guide stops it.

}  // namespace

// A side with nobody left to appear abandons the battle. In tutorial 1 the chain stops at the
// bubble, and decideWhoGo is not called from here.
void Gameplay::pickThe1stTeammateFromBothTeam() {
    if (playerTeam->getNotAppearedTeammates().empty() || enemyTeam->getNotAppearedTeammates().empty()) return abandon();
    after(kPause, [this] {
        playerTeam->pickThe1stTeammate();
        after(enemyTeam->pickThe1stTeammate() + kShortPause, [this] {
            showHealthBars();
            if (tutorialIdx == 1) {
                tutorialObj->showBubble();
            } else {
                decideWhoGo();
            }
        });
    });
}

void Gameplay::showHealthBars() {
    for (Skeleton* bar : {hpBar, playerTeam->hpBarAnimation, enemyTeam->hpBarAnimation}) {
        bar->setVisible(true);
        bar->after(bar->play(0, "fade_in") + kShortPause, [bar] { bar->play(0, "idle"); });
    }
}

void Gameplay::decideWhoGo() {
    ++roundCount;
    isNewRound = true;
    after(kPause, [this] { tossCoin(); });
}

void Gameplay::tossCoin() {
    // Outside the tutorial the player begins on 0 to 64 out of 0 to 99, or 65 times in 100.
    // Tutorial 1 gives the player the first turn, and any other tutorial gives it to the opponent.
    const bool playerBegins = tutorialIdx == 0 ? Random::below(100) < kPlayerBeginsPercent : tutorialIdx == 1;
    currentTeamType = playerBegins ? TEAM_PLAYER : TEAM_OPPONENT;
    startTurnLabel->setText(playerBegins ? text91415 : text91416);

    startTurnAnim->setVisible(true);
    playUnlessMuted("sound/Gameplay/Utilities/coin_drop_spin_to_start_pt_01.m4a");
    after(startTurnAnim->play(0, "roll"), [this] {
        startTurnAnim->setSkin(isPlayersTurn() ? "player_side" : "opponent_side");
        startTurnLabel->setVisible(true);
        startTurnAnim->play(0, "result");
        if (tutorialIdx == 1) {
            after(kCoinHoldSeconds, [this] {
                // A time scale of 0 freezes the coin just before its landing at 1 second;
                // endCoinToss sets it back to 1.
                startTurnAnim->setTimeScale(0, 0);
                tutorialObj->showBubble();
            });
        } else {
            after(kCoinLandsSeconds, [this] { endCoinToss(); });
        }
    });
}

void Gameplay::endCoinToss() {
    playUnlessMuted("sound/Gameplay/Utilities/coin_drop_spin_to_start_pt_02.m4a");
    startTurnAnim->setTimeScale(0, 1);
    // Counts from the landing: a result of 2.5 seconds leaves 1.5 to play before the coin is
    // hidden.
    after(startTurnAnim->duration("result") - kCoinLandsSeconds, [this] {
        markCurrentTeam();
        startTurnAnim->setVisible(false);
        chkIsDangerTime();
    });
}

void Gameplay::chkIsDangerTime() {
    // Makes the dispatcher, chkIfWinOrLose, give the side its turn-based actions before any roll.
    pendingTurnActions = true;
    after(isNewRound ? announceRound() : 0, [this] {
        const float damageSeconds = isDangerDue() ? dealDangerDamage() : 0;
        after(damageSeconds + kShortPause, [this] { chkIfWinOrLose(); });
    });
}

bool Gameplay::isDangerDue() const {
    // Only the first turn of a round qualifies, so both sides are hurt once per round; with
    // dangerRound at 10, round 11 is the first.
    return isNewRound && roundCount > dangerRound;
}

float Gameplay::announceRound() {
    float warningSeconds = 0;
    if (isDangerDue()) {
        playUnlessMuted("sound/Gameplay/Utilities/text_warning.m4a");
        warningSeconds = std::max(flash(dangerAnim, "animation"), flash(dangerWarningAnim, "animation"));
    }
    nextTurnLabel->setText(fillPlaceholders(text91419, {roundCount}));
    playUnlessMuted("sound/Gameplay/text_round_slide_in.m4a");
    return std::max(warningSeconds, flash(nextTurnAnim, "fade_in"));
}

float Gameplay::dealDangerDamage() {
    playedDamageSounds.clear();
    float seconds = 0;
    for (Team* team : {playerTeam, enemyTeam}) {
        int change = dangerDamage;
        seconds =
            std::max(seconds, team->setTotalHP(&change, false, ATTRIBUTE_NONE, nullptr, ActionEffect::createRedBomb()));
    }
    return seconds;
}

// Steps of a turn come back here, and the flags choose the next one. pendingTurnActions becomes
// runningTurnActions, and while that is set each visit calls useTurnBaseAction, until
// chkIsInstantPrizeTime clears it and sets pendingRoll. That flag buys one roll, and with none set
// the aftermath of the move follows. The win check stands first, so a decided battle ends whatever
// is still pending.
void Gameplay::chkIfWinOrLose() {
    playerTeam->setLocalZ(0);
    enemyTeam->setLocalZ(0);

    if (isDecided()) {
        after(kPause, [this] { endBattle(); });
    } else if (pendingTurnActions || runningTurnActions) {
        pendingTurnActions = false;
        runningTurnActions = true;
        getCurrentTeam()->useTurnBaseAction();
    } else if (pendingRoll) {
        pendingRoll = false;
        rollOrAskForDice(false);
    } else {
        chkIfResultIsOneOrNot();
    }
}

void Gameplay::chkIsInstantPrizeTime() {
    hasLuckyNumber = false;
    luckyNumber = 0;
    runningTurnActions = false;
    // For a stopped team the flag stays set through next(), but the other side's turn actions are
    // tested before it, so no roll slips in early.
    pendingRoll = true;

    if (Team* team = getCurrentTeam(); team->getIsTeamActionStopped()) {
        team->resetIsActionStopped();
        next();
    } else if (isPrizeDue()) {
        announcePrize();
    } else {
        startRollPhase();
    }
}

void Gameplay::startRollPhase() {
    isRerolling = false;
    after(0, [this] { chkIfWinOrLose(); });
}

void Gameplay::action(Character* character) {
    // Stored before the prize check, because the answer to collecting a prize resumes in
    // useChosenSkill, which reads it.
    actingCharacter = character;
    isCoordinateMove = false;
    putChoicesAway();

    // With a prize the character acts once it has been collected.
    if (chkIfGetInstantPrize() > 0) return;
    // Values from 20 to 99 make the opponent leave, so it goes 80 times in 100 when it may leave.
    if (!isPlayersTurn() && opponentMayLeave && Random::below(100) >= kOpponentStaysPercent) {
        opponentLeft = true;
        showNotice(UI_Manager::getAnyText(kOpponentLeftText), [this] { chkIfWinOrLose(); });
        return;
    }
    useChosenSkill();
}

void Gameplay::useChosenSkill() {
    // A move can leave a side with nobody on the board.
    if (!actingCharacter) return chkIfWinOrLose();
    actingCharacter->action(rollingResult);
}

void Gameplay::chkIfResultIsOneOrNot() {
    isCoordinateMove = false;
    // Queued moves go before the card: after a roll of 1 with two characters queued, the card
    // waits until the queue is empty.
    if (!coordinateQueue.empty()) {
        runCoordinate();
    } else if (rollingResult == 1) {
        // The card comes back to the dispatcher, which must not draw another.
        rollingResult = 0;
        if (isPlayersTurn()) Settings::increase("summon");
        getCurrentTeam()->randomNextActionIfResultIsOne();
    } else {
        next();
    }
}

void Gameplay::next() {
    if (isDecided()) return;
    // A round is two turns. The toss starts with isNewRound true; the first call makes it false
    // and keeps the count, the second makes it true and raises the count.
    isNewRound = !isNewRound;
    if (isNewRound) ++roundCount;
    after(kPause, [this] {
        currentTeamType = isPlayersTurn() ? TEAM_OPPONENT : TEAM_PLAYER;
        markCurrentTeam();
        after(kPause, [this] { chkIsDangerTime(); });
    });
}

void Gameplay::startCoordinate(int result, const std::vector<Character*>& characters) {
    // One result serves the whole queue, so characters still waiting from an earlier call move
    // with the new one as well.
    coordinateResult = result;
    coordinateQueue.insert(coordinateQueue.end(), characters.begin(), characters.end());
    runCoordinate();
}

void Gameplay::runCoordinate() {
    if (coordinateQueue.empty()) return chkIfWinOrLose();
    const Ref<Character> character = coordinateQueue.front();
    coordinateQueue.pop_front();

    const bool isOnBoard = character->parent() != nullptr;
    // A character that has left the board is skipped; unless the battle is decided, the dispatcher
    // comes back for the next in the queue.
    if (!isOnBoard) return chkIfWinOrLose();
    isCoordinateMove = true;
    character->action(coordinateResult);
}

}  // namespace qm

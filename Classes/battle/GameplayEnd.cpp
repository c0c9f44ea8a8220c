// The end of a battle: the losers fall, the result is reported, the scoreboard shows and the rewards follow.
#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/InstantPrize.h"
#include "battle/Scoreboard.h"
#include "battle/Team.h"
#include "core/Navigator.h"
#include "core/Settings.h"
#include "engine/Audio.h"
#include "net/PelkoComm.h"
#include "ui/TutorialObj.h"

namespace qm {

// A team is beaten when its total health is below 1. Leaving the battle counts only against the
// enemy team, whatever health it has left.
bool Gameplay::hasLost(const Team* team) const {
    return team->getTotalHP() < 1 || (team == enemyTeam && opponentLeft);
}

bool Gameplay::isDecided() const {
    return hasLost(playerTeam) || hasLost(enemyTeam);
}

void Gameplay::endBattle() {
    isWin = hasLost(enemyTeam);  // When both fall at once, the player wins.
    playedDieSounds.clear();

    float dyingSeconds = 0;
    // Handed over through std::exchange, so only the first character to fall gets true and the
    // rest get false.
    bool withSounds = true;
    for (Team* team : {playerTeam, enemyTeam}) {
        if (!hasLost(team)) continue;
        for (Character* character : team->getAppearedTeammates()) {
            dyingSeconds = character->playDieAnimation(false, std::exchange(withSounds, false), nullptr, nullptr);
        }
    }
    // The fallen stay on the board until their animation and a quarter of a second have passed.
    // Only then does buryLosers remove them.
    after(dyingSeconds + 0.25f, [this] {
        buryLosers();
        // A tutorial reports nothing to the server and goes straight to the scoreboard.
        if (tutorialIdx == 0) {
            reportResult();
        } else {
            finishGame();
        }
    });
}

void Gameplay::buryLosers() {
    for (Team* team : {playerTeam, enemyTeam}) {
        if (!hasLost(team)) continue;
        // A copy, so that the loop doesn't depend on the team's own list while characters are sent
        // away. Its Refs keep them alive meanwhile.
        const std::vector<Ref<Character>> fallen = team->getAppearedTeammates();
        for (Character* character : fallen) team->sendToDeadPool(character, false);
    }
}

void Gameplay::reportResult() {
    Settings::increase(isDuel() ? "finishDuel" : "finishStory");
    // A loss adds 0, while the finished count above goes up either way.
    Settings::increase(isDuel() ? "winDuel" : "winStory", isWin ? 1 : 0);
    serverLink().finishGame(isWin, isDuel(), playerTeam->getKillCount(), playerTeam->getDamageCount(),
                            playerTeam->getHealCount(), 0, storyId);
    awaitAnswer(EVENT_FINISH_GAME);
    loadingAnim->setVisible(true);
}

void Gameplay::finishGame() {
    Audio::stopMusic();
    // From now on awaitedTouch reads a tap as Continue, but only once canTouch is open again.
    gameFinished = true;
    loadingAnim->setVisible(false);
    playerTeam->currentPlayerEffect->setVisible(false);
    enemyTeam->currentPlayerEffect->setVisible(false);

    BattleResult result{.won = isWin,
                        .playerName = playerTeam->teamNameLabel->text(),
                        .picturePath = playerImagePath,
                        .experience = {expValue, expToNextLevel},
                        .prizes = wonInstantPrizes};
    if (tutorialIdx == 0) {
        // Outside the tutorial this needs the server's answer to be in the cache already. The
        // story list and the player's data are both taken from that one answer.
        const JsonView answer = cached(Document::FinishGame);
        result.isTutorial = false;
        serverLink().adopt(Document::StoryList, answer);
        serverLink().adopt(Document::PlayerData, answer);
        result.level = answer["player"]["level"].asInt();
        result.gainedExp = answer["gameReward"]["exp"].asInt();
        result.gainedCoins = answer["gameReward"]["coin"].asInt();
    }
    // Touches open only when the scoreboard calls back, so a tap can't skip it. In the first
    // tutorial the guide speaks instead. The result is moved away here and must not be used
    // afterwards.
    hudLayer->addChild(Scoreboard::create(std::move(result), this, [this] {
        if (tutorialIdx == 1) {
            tutorialObj->showBubble();
        } else {
            canTouch = true;
        }
    }));
}

void Gameplay::chkIfNeedToPlayCardDrawing() {
    loadingAnim->setVisible(true);
    after(0, [this] { leaveForRewards(); });
}

void Gameplay::leaveForRewards() {
    Audio::stopEffect(ambienceSoundId);

    // Ids and quantities are parallel lists. Card 7 twice, a prize that isn't a card, then card 9
    // once gives {7, 9} and {2, 1}.
    CardQueue cards;
    // Takes the prizes out of the member, so a second call would find none and couldn't hand out
    // the same cards twice.
    for (const InstantPrize* prize : std::exchange(wonInstantPrizes, {})) {
        if (!prize->isCard()) continue;
        cards.ids.push_back(prize->getCardId());
        cards.quantities.push_back(prize->getAmount());
    }
    if (cards.ids.empty()) return navigator().showTreasure(isWin, storyId != 0, tutorialIdx);

    // Names the screen to go to after the cards: a win with storyId 5 gives TreasureWinStory, a
    // loss with storyId 0 gives TreasureLose.
    const std::string returnTag = std::string(isWin ? "TreasureWin" : "TreasureLose") + (storyId != 0 ? "Story" : "");
    navigator().showCards(false, returnTag, std::move(cards));
}

}  // namespace qm

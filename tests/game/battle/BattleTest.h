// Whole battles on the real scene and the local server, entered without the screens that lead to them.
#pragma once

#include <gmock/gmock.h>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "core/Navigator.h"
#include "drive/autoplay/Gameplay.h"
#include "game/GameTest.h"
#include "net/PelkoComm.h"

namespace qm {

class BattleTest : public GameTest {
protected:
    using Awaited = Gameplay::Awaited;

    static constexpr int kArcher = 1, kPriest = 4, kSlime = 5, kSoldier = 6, kBrigand = 26;
    static constexpr int kHealing = 501, kFireball = 502;

    // Heroes are at level 1 and are drawn in their order, the magic cards after them.
    struct Plan {
        std::vector<int> heroes{kSoldier, kSlime, kArcher, kPriest, kBrigand};
        std::vector<int> magic;
        std::vector<int> rivals{kSoldier, kSlime, kArcher, kPriest, kBrigand};
        std::vector<int> dice;
        int storyId = 0;
        std::function<void(Json::Value& start)> editStart;
    };

    void SetUp() override;
    void begin(const Plan& plan);
    void beginTutorial(int tutorialIdx);

    // These end the case if what they wait for does not come.
    void until(const std::function<bool()>& condition);
    void untilAwaited(Awaited touch);
    void playUntil(const std::function<bool()>& condition);
    void playToScoreboard();

    // For a battle that began without dice: waits for the coin, then deals each side's dice in turn.
    void dealInTurn(const std::vector<int>& own, const std::vector<int>& rivals);
    void answerNextRollWith(const std::vector<int>& dice);
    void choose(int heroId);

    static Team& player() { return *battle().getPlayerTeam(); }
    static Team& enemy() { return *battle().getEnemyTeam(); }
    static Json::Value listOf(const std::vector<int>& numbers);
};

}  // namespace qm

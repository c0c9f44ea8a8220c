// A duel whose intro is left out, so that the turn machine stands still and a test can drive the teams by itself.
#pragma once

#include "battle/VersusIntro.h"
#include "engine/Director.h"
#include "game/battle/BattleTest.h"

namespace qm {

// Turns two described sides into the server's answers, builds the gameplay scene from them and
// puts the first hero of both teams on the board. Any other document a test wants changed has to
// be replaced before begin(), which creates the battle. Afterwards the test calls team methods
// directly, with callEveryone() bringing out the remaining heroes, and lets the session run for as
// long as the animations need.
class QuietBattleTest : public BattleTest {
protected:
    static constexpr int kDragon = 31;

    struct Side {
        std::vector<int> heroes{kSoldier, kSlime, kArcher};  // 41 HP together.
        std::vector<int> magic{kHealing, kFireball};
        // Card indices, not hero ids. Index 0 is left out because begin() has already put that
        // hero on the board.
        std::vector<int> cardOrder{1, 2, 3, 4};
    };

    void SetUp() override {
        BattleTest::SetUp();
        stage = drive::runningScreen();
    }

    // Each side's first hero stands on the board afterwards.
    void begin(const Side& own, const Side& other) {
        Json::Value start;
        start["player"] = describe(own);
        start["cards"] = listOf(own.cardOrder);
        start["oppCards"] = listOf(other.cardOrder);
        start["dice"] = listOf({2, 2, 2, 2});
        serverLink().replace(Document::StartGame, start);
        Json::Value duel;
        duel["opponent"] = describe(other);
        serverLink().replace(Document::GetOpponent, duel);

        Director::replaceScene(Gameplay::createScene(-1, 0, 0, 0, "", ""));
        session.frame();
        // Walks over a copy, since removing a child changes the layer's own list.
        for (Node* child : std::vector(battle().hudLayer->children()))
            if (dynamic_cast<VersusIntro*>(child)) child->removeFromParent();
        player().pickThe1stTeammate();
        session.wait(enemy().pickThe1stTeammate() + 0.1);
    }
    void begin() { begin({}, {}); }

    void callEveryone(Team& team) {
        // A called hero leaves the list of those who have not appeared, so the loop needs a copy
        // of it.
        for (Character* character : std::vector(team.getNotAppearedTeammates()))
            team.callTeammate(character, false, 0, nullptr);
        session.wait(1.5);
    }

    static Character& front(const Team& team) { return *team.getAppearedTeammates().at(0); }

    static std::vector<int> idsOf(const std::vector<Ref<Character>>& characters) {
        std::vector<int> ids;
        for (const Character* character : characters) ids.push_back(character->getHeroID());
        return ids;
    }

    Weak<Node> stage;  // The empty screen before the battle.

private:
    static Json::Value describe(const Side& side) {
        Json::Value team;
        team["name"] = "Tester";
        team["lastTeam"] = listOf(side.heroes);
        team["lastMagic"] = listOf(side.magic);
        return team;
    }
};

}  // namespace qm

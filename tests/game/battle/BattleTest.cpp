/*
 * Sets up battles whose heroes, cards and dice a test has chosen, and drives them by polling
 * conditions. begin lets the server start a real battle, overwrites the cached answers with the
 * plan and only then opens the scene. The waiting helpers all rest on until and playUntil: the
 * first just lets time pass, the second also makes the player's moves. Both throw a drive::Failure
 * that describes the screen when their limit is reached.
 */
#include "game/battle/BattleTest.h"

namespace qm {

Json::Value BattleTest::listOf(const std::vector<int>& numbers) {
    // Created as an array, so that no numbers give an empty list and not a null value.
    Json::Value list(Json::arrayValue);
    for (const int number : numbers) list.append(number);
    return list;
}

void BattleTest::SetUp() {
    session.becomeSeasonedPlayer();
    showAlone();
    for (auto request : {&PelkoComm::getHeroData, &PelkoComm::getHeroEffectData, &PelkoComm::getSkillData,
                         &PelkoComm::getMagicData, &PelkoComm::getMagicEffectData, &PelkoComm::getPlayerLevelUpReward,
                         &PelkoComm::getStoryList, &PelkoComm::getOpponent, &PelkoComm::getTextData}) {
        (serverLink().*request)();
    }
    // The texts are requested last, and their arrival ends the set-up.
    until([] { return cached(Document::TextData).succeeded(); });
}

void BattleTest::begin(const Plan& plan) {
    // The server has to know of a battle; the scene then gets the plan in place of what the server dealt.
    serverLink().getPlayerTeam(Plan().heroes, {kHealing, kFireball});
    until([] { return !serverLink().isPending("player_team"); });
    serverLink().startGame();
    until([] { return !serverLink().isPending("start_game"); });
    ASSERT_TRUE(cached(Document::StartGame).succeeded());

    Json::Value start = serverLink().getStartGameValue();
    start["player"]["lastTeam"] = listOf(plan.heroes);
    start["player"]["lastMagic"] = listOf(plan.magic);
    start["player"].removeMember("heroQty");
    // With five heroes, 0 to 4 are the player's heroes, 5 is the helper's place and the magic
    // cards follow from 6.
    start["cards"] = start["oppCards"] = listOf({0, 1, 2, 3, 4, 5, 6, 7});
    start["dice"] = listOf(plan.dice);
    start.removeMember("instantPrize");
    start["isLeave"] = false;
    // Runs after the defaults above, so that a test can replace any of them.
    if (plan.editStart) plan.editStart(start);
    serverLink().setStartGameValue(start);

    if (plan.storyId == 0) {
        Json::Value duel;
        duel["opponent"]["name"] = "Rival";
        duel["opponent"]["lastTeam"] = listOf(plan.rivals);
        serverLink().setGetOpponentValue(duel);
    } else {
        Json::Value list = serverLink().getStoryListValue();
        // Stories are numbered from 1 and the list from 0, so story 6 is entry 5.
        list["stories"][plan.storyId - 1]["guard"] = listOf(plan.rivals);
        list["stories"][plan.storyId - 1].removeMember("guardLv");
        serverLink().setStoryListValue(list);
    }
    navigator().showBattle({.friendIdx = -1, .storyId = plan.storyId});
    session.untilScreen("Gameplay");
}

void BattleTest::beginTutorial(int tutorialIdx) {
    navigator().showBattle({.tutorialIdx = tutorialIdx});
    session.untilScreen("Gameplay");
}

void BattleTest::until(const std::function<bool()>& condition) {
    constexpr double kLongestBattle = 600;
    if (!session.waitFor(condition, kLongestBattle)) throw drive::Failure("waited in vain\n" + drive::describeScreen());
}

void BattleTest::untilAwaited(Awaited touch) {
    // isGameplay is asked first, so battle() is not called once the scene has gone.
    until([touch] { return Gameplay::isGameplay && battle().awaitedTouch() == touch; });
}

void BattleTest::playUntil(const std::function<bool()>& condition) {
    constexpr int kMostMoves = 2400;
    const auto isOver = [&condition] { return !Gameplay::isGameplay || condition(); };
    // Leaves the loop only if the condition came true while the battle was still on. A battle that
    // has been left enters the body and throws, even if the condition holds as well.
    for (int moves = 0; !session.waitFor(isOver, 0.25) || !Gameplay::isGameplay; ++moves) {
        // 2400 moves with up to 0.25 s before each make the same 600 s that until allows.
        if (moves == kMostMoves || !Gameplay::isGameplay) throw drive::Failure("played in vain\n" + drive::describeScreen());
        drive::makeBattleMove(session);
    }
}

void BattleTest::playToScoreboard() {
    playUntil([] { return battle().awaitedTouch() == Awaited::Continue; });
}

void BattleTest::answerNextRollWith(const std::vector<int>& dice) {
    // The dice are captured by value because the edit runs later, when the answer arrives.
    session.wiretap().editNext("more_dice", [dice](Json::Value& answer) { answer["dice"] = listOf(dice); });
}

void BattleTest::dealInTurn(const std::vector<int>& own, const std::vector<int>& rivals) {
    // The turn sign tells who begins, and the order of the dice depends on it.
    until([] { return findSkeleton("ui_gameplay/start_turn") != nullptr; });
    std::vector<int> dice;
    for (std::size_t round = 0; round < own.size(); ++round) {
        // For own {1, 2} and rivals {3, 4} this gives 1, 3, 2, 4 if the player begins and 3, 1, 4,
        // 2 otherwise. The rivals' list must be at least as long as the player's own.
        dice.push_back(battle().isPlayersTurn() ? own[round] : rivals[round]);
        dice.push_back(battle().isPlayersTurn() ? rivals[round] : own[round]);
    }
    answerNextRollWith(dice);
}

void BattleTest::choose(int heroId) {
    playUntil([] { return battle().awaitedTouch() == Awaited::Choice; });
    session.wait(0.5);
    for (const Character* character : player().getAppearedTeammates()) {
        // The hero has to be on the board already. A wrong choice in a test ends it here instead
        // of letting the timer choose.
        if (character->getHeroID() == heroId) return drive::tapSkillOf(session, *character);
    }
    throw drive::Failure("hero " + std::to_string(heroId) + " is not on the board");
}

}  // namespace qm

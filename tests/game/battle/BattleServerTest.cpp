// What a battle asks of the server, and that no answer leaves it waiting.
#include "app/SceneNavigator.h"
#include "core/Settings.h"
#include "game/battle/BattleTest.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// Takes the application's place for as long as it lives, and notes where a battle leads.
struct ExitRecorder : SceneNavigator {
    // Calls are noted and not passed on, so the battle scene stays up. playUntil can then see the
    // exit instead of failing because the battle is gone.
    ExitRecorder() { setNavigator(this); }
    ~ExitRecorder() override { setNavigator(usual); }

    void showTreasure(bool win, bool story, int) override {
        exit = std::string("chests") + (win ? " won" : " lost") + (story ? " story" : " duel");
    }
    void showCards(bool, const std::string& fromScene, CardQueue queue) override {
        exit = fromScene;
        cards = std::move(queue);
    }

    // Initialised before the constructor's body runs, so it holds the former navigator and not
    // this recorder.
    Navigator* usual = &navigator();
    std::string exit;
    CardQueue cards;
};

class BattleServer : public BattleTest {
protected:
    // The Soldier's charge ends it in the first round.
    void beginShortBattle() { begin({.rivals = {kSlime}, .dice = {4, 4}}); }

    // Expects the battle to stop with a notice and without a loading sign left behind, and one
    // more move to lead to the given screen.
    void expectNoticeThen(const std::string& nextScreen) {
        playUntil([] { return battle().awaitedTouch() == Awaited::Notice; });
        EXPECT_TRUE(findLabel("Something went wrong"));
        EXPECT_FALSE(findSkeleton("ui_preparation/loading"));
        drive::makeBattleMove(session);
        session.untilScreen(nextScreen);
    }

    // Deals one die at a time, so that each lucky number can be rolled. Stops when that many prizes were claimed.
    void winPrizes(const std::string& item, std::size_t count) {
        // Twenty Priests a side and empty card lists keep the battle going long enough for the
        // prizes to be won.
        const std::vector<int> priests(20, kPriest);
        begin({.heroes = priests, .rivals = priests, .editStart = [&item](Json::Value& start) {
                   start["cards"] = start["oppCards"] = listOf({});
                   for (int i = 0; i < 3; ++i) {
                       start["instantPrize"][i]["item"] = item;
                       start["instantPrize"][i]["qty"] = 7;
                   }
               }});
        const auto isDone = [&] { return requests("collect_instant_prize").size() == count; };
        // Plays on to the next request for dice or the last claim, then asks again which of the
        // two it was.
        while (playUntil([&] { return isDone() || serverLink().isPending("more_dice"); }), !isDone()) {
            // The badge's skin ends in the lucky number, so a skin ending in 3 deals a 3. Before a
            // badge shows, a 2 is dealt.
            const Skeleton* badge = findSkeleton("ui_gameplay/cutin-instantPrize");
            answerNextRollWith({badge ? badge->skin().back() - '0' : 2});
            // Without this wait the next pass would find the same request pending and set up an
            // answer for a roll not yet asked for.
            until([] { return !serverLink().isPending("more_dice"); });
        }
        // The claim was counted when it was sent. Its answer must be in before a test looks at the
        // prizes.
        until([] { return !serverLink().isPending("collect_instant_prize"); });
    }

    void finishTheRival() {
        // The blow is exactly the health that is left, made negative, so the rival lands on zero.
        int blow = -enemy().getTotalHP();
        enemy().setTotalHP(&blow, true, ATTRIBUTE_NONE, nullptr, nullptr);
        playToScoreboard();
    }
};

TEST_F(BattleServer, LuckyRollsClaimTheirPrizesInOrder) {
    winPrizes("coin", 2);
    EXPECT_EQ(requests("collect_instant_prize")[0]["index"].asInt(), 0);
    EXPECT_EQ(requests("collect_instant_prize")[1]["index"].asInt(), 1);
    finishTheRival();
    EXPECT_THAT(visibleTexts(), testing::Contains(" Coins").Times(2));

    ExitRecorder recorder;
    playUntil([&] { return !recorder.exit.empty(); });
    EXPECT_EQ(recorder.exit, "chests won duel");
}

TEST_F(BattleServer, AWonCardIsRevealedBeforeTheChests) {
    winPrizes("502", 1);
    // The item 502 is the number of a magic card. Such a prize leads to the card screen, with the
    // chests named as the scene to come from.
    finishTheRival();

    ExitRecorder recorder;
    playUntil([&] { return !recorder.exit.empty(); });
    EXPECT_EQ(recorder.exit, "TreasureWin");
    EXPECT_EQ(recorder.cards.ids, std::vector{kFireball});
    EXPECT_EQ(recorder.cards.quantities, std::vector{7});
}

TEST_F(BattleServer, ARefusedPrizeIsNotShownAsWon) {
    run("refuse collect_instant_prize");
    // A refused claim has still been sent, so winPrizes counts it and returns. Just the scoreboard
    // must keep silent about it.
    winPrizes("coin", 1);
    finishTheRival();
    EXPECT_FALSE(findLabel("Coins"));
}

TEST_F(BattleServer, ARefusedRerollReturnsToTheChoicesAndCostsNothing) {
    begin({.dice = {3, 3, 2, 2}});
    playUntil([] { return battle().awaitedTouch() == Awaited::Choice; });
    const std::string rerolls = player().rerollCountLabel->text();
    run("refuse use_reroll\ntap ui_gameplay/ui_btn_roll btn");
    // While the request is out, the battle takes no touch. The choice comes back once the refusal
    // has arrived.
    ASSERT_EQ(battle().awaitedTouch(), Awaited::Nothing);

    untilAwaited(Awaited::Choice);
    EXPECT_EQ(battle().getRollingResult(), 3);
    EXPECT_EQ(battle().getRoundCount(), 1);
    EXPECT_EQ(player().rerollCountLabel->text(), rerolls);
    EXPECT_EQ(Settings::getInt("useReroll"), 0);
}

TEST_F(BattleServer, ARefusedMagicIsNotCast) {
    run("refuse use_magic");
    begin({.heroes = {kSoldier}, .magic = {kFireball}});
    dealInTurn({1}, {2});
    playUntil([] { return battle().getRoundCount() == 2; });
    EXPECT_EQ(requests("use_magic").size(), 1u);
    // The Fireball's text promises 30 damage, so a cast in spite of the refusal would show up
    // beside the jab's 10.
    EXPECT_EQ(enemy().getMaxTotalHP() - enemy().getTotalHP(), 10) << "the Soldier's jab alone";
}

TEST_F(BattleServer, GarbledDiceEndTheBattle) {
    run("garble more_dice");
    // The battle begins without dice, so its first roll depends on the garbled answer.
    begin({});
    expectNoticeThen("Home");
}

TEST_F(BattleServer, ARefusedResultEndsTheBattle) {
    run("refuse finish_game");
    beginShortBattle();
    expectNoticeThen("Home");
}

TEST_F(BattleServer, ARefusedTreasureLeavesTheTutorialForTheTitle) {
    run("refuse treasure_value");
    beginTutorial(1);
    // A tutorial returns to the title and not to Home, where the other failed battles end.
    expectNoticeThen("Cover");
}

TEST_F(BattleServer, ASideWithoutHeroesEndsTheBattle) {
    begin({.rivals = {}});
    expectNoticeThen("Home");
}

TEST_F(BattleServer, OnlyAResultThatListsTheStagesReplacesTheStoryList) {
    session.wiretap().editNext("finish_game", [](Json::Value& answer) { answer.removeMember("stories"); });
    begin({.rivals = {kSlime}, .dice = {4, 4}, .storyId = 1});
    // Copied after begin, which has written the plan's guard into the list. A list taken from the
    // server would therefore differ.
    const Json::Value stages = cached(Document::StoryList)["stories"].value();
    playToScoreboard();
    // Two empty lists would also be equal, so the comparison needs stages to compare.
    EXPECT_FALSE(stages.empty());
    EXPECT_EQ(cached(Document::StoryList)["stories"].value(), stages);
    EXPECT_TRUE(cached(Document::PlayerData).has("gameReward")) << "the player's part is taken";
}

TEST_F(BattleServer, ALostConnectionIsRetried) {
    beginShortBattle();
    run("network down");
    playUntil([] { return UI_Manager::getInstance()->isShowFailed(); });
    EXPECT_FALSE(findSkeleton("ui_preparation/loading"));
    run("network up");
    // With the network back, the battle's moves get past the failure message, and the duel is
    // counted once.
    playToScoreboard();
    EXPECT_EQ(Settings::getInt("finishDuel"), 1);
}

}  // namespace
}  // namespace qm

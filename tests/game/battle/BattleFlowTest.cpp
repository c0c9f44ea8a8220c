/*
 * Plays battles from the first roll to the scoreboard and checks how they end: the round, the
 * health left, the requests sent and the counters kept in Settings. A test fixes heroes and dice
 * through begin, steers with playUntil, choose or plain waiting, and then reads the running
 * battle. Who begins is left to chance, so dice are dealt, and rerolls counted, in ways that hold
 * for either order. The battle can still be read at the scoreboard because playToScoreboard stops
 * before the scene is left.
 */
#include "core/Settings.h"
#include "game/battle/BattleTest.h"
#include "ui/TutorialObj.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

class BattleFlow : public BattleTest {
protected:
    // Both sides only ever heal, so the battle lasts until the danger rounds.
    static Plan standOff() { return {.heroes = {kPriest}, .rivals = {kPriest}, .dice = std::vector(40, 2)}; }

    // The player's Priest strikes for 8 and draws the Archer, then heals 14. The Archer knocks the Slime out and
    // shoots twice for 15, which takes the last of the rival's 28 points.
    void playWorkedBattle(int storyId) {
        // A storyId of 0 makes this a duel and any other number a story battle. Heroes, dice and
        // totals stay the same, so one set of checks serves both.
        begin({.heroes = {kPriest, kArcher, kSoldier, kSlime, kBrigand},
               .rivals = {kSoldier, kSlime},
               .storyId = storyId});
        // Dice and choices pair up by position: the Priest acts on 1 and 2, the Archer on 4, 3 and
        // 3. The fifth choice ends the battle, hence the five rounds below.
        dealInTurn({1, 2, 4, 3, 3}, {1, 2, 2, 2, 2});
        for (const int hero : {kPriest, kPriest, kArcher, kArcher, kArcher}) choose(hero);
        playToScoreboard();

        ASSERT_EQ(requests("finish_game").size(), 1u);
        const Json::Value report = requests("finish_game").front();
        EXPECT_TRUE(JsonView(report)["isWin"].asBool());
        EXPECT_EQ(JsonView(report)["isDuel"].asBool(), storyId == 0);
        EXPECT_EQ(report["kill"].asInt(), 1);
        // Blows count in full even when they overshoot. 8 + 15 leaves the rival 5 of its 28
        // points, yet the last shot still adds 15, for 38 in all.
        EXPECT_EQ(report["damage"].asInt(), 8 + 15 + 15);
        EXPECT_EQ(report["heal"].asInt(), 14);
        EXPECT_EQ(battle().getRoundCount(), 5);
        // The pool holds two although the report credits the player with one kill, so the two
        // numbers must not be taken for the same thing.
        EXPECT_EQ(battle().getDeadTeammate().size(), 2u);
        EXPECT_EQ(Settings::getInt("summon"), 1);
    }
};

TEST_F(BattleFlow, TheFirstTutorialEndsInRoundThreeWithoutTheServer) {
    beginTutorial(1);
    playToScoreboard();
    EXPECT_EQ(battle().getRoundCount(), 3);
    EXPECT_EQ(enemy().getTotalHP(), 0);
    EXPECT_EQ(player().getAppearedTeammates().front()->getHeroID(), kSlime) << "the guide insists on the newcomer";
    EXPECT_TRUE(findLabel("+3 EXP"));
    // The first tutorial gets its dice and its result without these requests, and it must not
    // count as a finished duel either.
    for (const char* type : {"more_dice", "use_magic", "finish_game"}) EXPECT_TRUE(requests(type).empty()) << type;
    EXPECT_EQ(Settings::getInt("finishDuel"), 0);
}

TEST_F(BattleFlow, TheFirstTutorialGoesOnWhenThePlayerOnlyReads) {
    beginTutorial(1);
    while (battle().awaitedTouch() != Awaited::Continue) {
        // Either event ends the wait. After the last text comes the scoreboard, and a wait for
        // another tap alone would run until it throws.
        until([] { return battle().tutorialObj->waitsForTap() || battle().awaitedTouch() == Awaited::Continue; });
        // Moves are made only while the guide waits for a tap. Rolls and choices are left
        // untouched and have to go on by themselves.
        if (battle().tutorialObj->waitsForTap()) drive::makeBattleMove(session);
    }
    EXPECT_EQ(battle().getRoundCount(), 3);
    EXPECT_EQ(enemy().getTotalHP(), 0);
}

TEST_F(BattleFlow, TheSecondTutorialInsistsOnTheRerollAndGivesItsPrize) {
    beginTutorial(2);
    playUntil([] { return battle().isRerollLesson() && battle().awaitedTouch() == Awaited::Choice; });
    // The lesson wants a reroll, so touching a hero here must have no effect.
    choose(kArcher);
    // This outlasts the 10 s after which a hero otherwise acts unasked. A choice that is still
    // open, with the 4 still showing, means that neither the touch nor the timer got past the
    // lesson.
    session.wait(15);
    EXPECT_EQ(battle().awaitedTouch(), Awaited::Choice);
    EXPECT_EQ(battle().getRollingResult(), 4);

    playToScoreboard();
    EXPECT_EQ(battle().getRoundCount(), 3);
    EXPECT_EQ(enemy().getTotalHP(), 0);
    EXPECT_TRUE(findLabel("Gems"));
    // The reroll and the prize belong to the lesson, so the server hears of neither.
    for (const char* type : {"use_reroll", "collect_instant_prize"}) EXPECT_TRUE(requests(type).empty()) << type;
}

TEST_F(BattleFlow, ADuelReportsItsTotals) {
    playWorkedBattle(0);
    EXPECT_EQ(Settings::getInt("winDuel"), 1);
    // A won duel must leave the story counter alone, and the story battle below must leave the
    // duel counter alone.
    EXPECT_EQ(Settings::getInt("finishStory"), 0);
}

TEST_F(BattleFlow, AStoryBattleReportsItsTotals) {
    playWorkedBattle(6);
    EXPECT_EQ(requests("finish_game").at(0)["storyID"].asInt(), 6);
    EXPECT_EQ(Settings::getInt("winStory"), 1);
    EXPECT_EQ(Settings::getInt("finishDuel"), 0);
}

TEST_F(BattleFlow, DangerStrikesBothTeamsInRoundElevenAndATieIsWon) {
    // The forty dice last for twenty rounds of one roll a side, more than the eleven played here.
    begin(standOff());
    playUntil([] { return battle().getRoundCount() == 11; });
    // Healing cannot lift a team above its maximum, so both reach round eleven unhurt and what
    // follows is the danger's doing.
    EXPECT_EQ(player().getTotalHP(), player().getMaxTotalHP());

    playToScoreboard();
    EXPECT_EQ(battle().getRoundCount(), 11);
    EXPECT_EQ(player().getTotalHP() + enemy().getTotalHP(), 0);
    // Both teams fall to zero in the same round, and the player is shown the winning banner.
    EXPECT_TRUE(skeleton("ui_gameplay/battle_winlose").slot("banner").attachment->name == "win");
}

// The server's texts are filled in, never taken as formats.
TEST_F(BattleFlow, TheRoundAndTheLuckyNumberAreFilledIntoTheirTexts) {
    Json::Value texts = serverLink().getTextDataValue();
    for (Json::Value& row : texts["list"]) {
        // Just the first %d is a place to fill in. The %s and %n behind it have to reach the
        // screen as they stand, whereas a formatting call would look for arguments that do not
        // exist.
        if (row["textID"] == 91419) row["text"][0] = "Round %d of %s%n";
        if (row["textID"] == 91404) row["text"][0] = "Lucky %d %s%n";
    }
    // The texts go back before the battle begins, so that the scene finds them from its first
    // round on.
    serverLink().setTextDataValue(texts);
    Plan plan = standOff();
    // begin removes the server's prizes before it calls editStart, so this entry is the one prize
    // of the battle and gives it a lucky number to announce.
    plan.editStart = [](Json::Value& start) {
        Json::Value prize;
        prize["item"] = "coin";
        prize["qty"] = 5;
        start["instantPrize"].append(prize);
    };
    begin(plan);
    until([] { return findLabel("Round 1 of %s%n") != nullptr; });
    playUntil([] { return findLabel("- Lucky ") != nullptr; });
    const Label* announcement = findLabel("- Lucky ");
    // The number is drawn by chance from 1 to 4, so the pattern accepts each of them but insists
    // on the untouched %s%n.
    EXPECT_THAT(announcement->text(), testing::MatchesRegex("- Lucky [1-4] %s%n -"));
}

TEST_F(BattleFlow, AnOpponentWhoLeavesLoses) {
    Plan plan = standOff();
    // begin sets isLeave to false first. The edit comes after it and wins.
    plan.editStart = [](Json::Value& start) { start["isLeave"] = true; };
    begin(plan);
    playUntil([] { return battle().awaitedTouch() == Awaited::Notice; });
    playToScoreboard();
    // The rival loses with health to spare and an empty board, so the win comes from its leaving
    // and not from damage.
    EXPECT_GT(enemy().getTotalHP(), 0);
    EXPECT_TRUE(enemy().getAppearedTeammates().empty());
    EXPECT_EQ(Settings::getInt("winDuel"), 1);
}

TEST_F(BattleFlow, SlidingOffTheRollButtonLeavesTheRollToTheTimer) {
    begin(standOff());
    untilAwaited(Awaited::Roll);
    // The time of the offer is kept so that the timer can be measured from there and not from the
    // drag.
    const double offered = session.now();
    session.wait(0.3);
    session.drag(middleOf(skeleton("ui_gameplay/ui_btn_roll"), "_images/ui/btn_roll"), {768, 900});
    EXPECT_EQ(battle().awaitedTouch(), Awaited::Roll);
    until([] { return battle().awaitedTouch() != Awaited::Roll; });
    // Three seconds from the offer show that the drag neither rolled the die nor started the timer
    // anew.
    EXPECT_NEAR(session.now() - offered, 3, 0.1);
}

// The player who never touches is carried by the timers: the die rolls after 3 s and a hero acts after 10 s.
TEST_F(BattleFlow, APlayerWhoNeverTouchesIsCarriedByTheTimers) {
    begin(standOff());
    for (int turn = 0; turn < 2; ++turn) {
        untilAwaited(Awaited::Choice);
        const int round = battle().getRoundCount();
        // 9.8 s and another 0.4 s bracket the limit: the choice is open just before 10 s and gone
        // at 10.2 s.
        session.wait(9.8);
        EXPECT_EQ(battle().awaitedTouch(), Awaited::Choice) << "turn " << turn;
        session.wait(0.4);
        EXPECT_NE(battle().awaitedTouch(), Awaited::Choice) << "turn " << turn;
        // Waiting for the next round keeps the second pass from finding the choice of the first
        // one again.
        until([round] { return battle().getRoundCount() > round; });
    }
    EXPECT_EQ(player().getTotalHP(), player().getMaxTotalHP());
}

TEST_F(BattleFlow, ARerollWithoutDiceLeftFetchesMore) {
    // Without dice the first roll has to ask the server, which gives dealInTurn a request to
    // answer. One 3 for each side leaves nothing over for later.
    begin({});
    dealInTurn({3}, {3});
    playUntil([] { return battle().awaitedTouch() == Awaited::Choice; });
    // This has to be set up before the reroll that sends the request, since it changes the next
    // answer to come.
    answerNextRollWith({4});
    // If the player began, the rival's die is still there and is used up first.
    for (int rerolls = 0; battle().getRollingResult() == 3 && rerolls < 2; ++rerolls) {
        session.tap("ui_gameplay/ui_btn_roll", "btn");
        untilAwaited(Awaited::Choice);
    }
    EXPECT_EQ(battle().getRollingResult(), 4);
    EXPECT_EQ(battle().getRoundCount(), 1);
    // One or two rerolls are right, depending on who began, so the counter is compared with the
    // requests and not with a fixed number.
    EXPECT_EQ(Settings::getInt("useReroll"), std::ssize(requests("use_reroll")));
}

TEST_F(BattleFlow, TheDeadPoolClosesGapsAndHoldsANinthWithoutAPlace) {
    begin({});
    std::vector<Ref<Character>> dead;
    for (Team* team : {&player(), &enemy()}) {
        for (Character* character : team->getNotAppearedTeammates()) dead.push_back(character);
    }
    // At this point nobody has come on yet, so two line-ups of five give ten heroes. Dropping one
    // leaves nine, and dead[8] is the one too many.
    dead.pop_back();
    for (Character* character : dead) battle().addTeammateToDeadPool(character);
    EXPECT_TRUE(battle().isInDeadPool(dead[8]));
    EXPECT_FALSE(battle().deadPoolIconOf(dead[8]));

    const Node* firstPlace = battle().deadPoolPlaceOf(dead[0]);
    // The removal returns how long the gap takes to close. Places are compared only after that
    // time.
    session.wait(battle().removeTeammateFromDeadPool(dead[0]) + 0.5);
    // A hero who has already left the pool takes no time to remove.
    EXPECT_EQ(battle().removeTeammateFromDeadPool(dead[0]), 0);
    EXPECT_EQ(battle().deadPoolPlaceOf(dead[1]), firstPlace);
    // The second hero has moved up, and the ninth has gained the place that came free. Both icons
    // must wear the skin of their own hero.
    for (const int index : {1, 8}) {
        ASSERT_TRUE(battle().deadPoolIconOf(dead[index]));
        EXPECT_EQ(battle().deadPoolIconOf(dead[index])->skin(), dead[index]->body->skin());
    }
}

// Until the gap closes, each place keeps showing, and answering for, the one it showed.
TEST_F(BattleFlow, TwoRevivesInARowEachTakeTheirOwnIcon) {
    begin({});
    const std::vector<Ref<Character>> dead = player().getNotAppearedTeammates();
    ASSERT_GE(dead.size(), 3u);
    std::vector<Ref<Skeleton>> icons;
    std::vector<const Node*> places;
    for (int index = 0; index < 3; ++index) battle().addTeammateToDeadPool(dead[index]);
    for (int index = 0; index < 3; ++index) {
        icons.push_back(battle().deadPoolIconOf(dead[index]));
        places.push_back(battle().deadPoolPlaceOf(dead[index]));
    }

    const float first = battle().removeTeammateFromDeadPool(dead[0]);
    // The two removals overlap, so the later of the two ends counts.
    const float settled = std::max(first, battle().removeTeammateFromDeadPool(dead[1]));
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(icons[index]->animationOn(0), index < 2 ? "revive-onPress" : "static") << index;
    }
    EXPECT_EQ(battle().deadPoolPlaceOf(dead[2]), places[2]);

    session.wait(settled + 0.5);
    // Two gaps have closed, which moves the third hero by two places, from the third to the first.
    EXPECT_EQ(battle().deadPoolPlaceOf(dead[2]), places[0]);
    ASSERT_TRUE(battle().deadPoolIconOf(dead[2]));
    EXPECT_EQ(battle().deadPoolIconOf(dead[2])->skin(), dead[2]->body->skin());
    for (const int index : {1, 2}) EXPECT_TRUE(places[index]->children().empty()) << index;
}

TEST_F(BattleFlow, ANewLevelMustBeAcknowledgedBeforeTheTreasure) {
    begin({.rivals = {kSlime}, .dice = {4, 4}, .editStart = [](Json::Value& start) {
               // Level 1 takes 12 points, so the 9 held here and the 3 of the reward edited in
               // below make exactly the step to level 2.
               start["player"]["level"] = 1;
               start["player"]["exp"] = 9;
           }});
    session.wiretap().editNext("finish_game", [](Json::Value& answer) {
        answer["player"]["level"] = 2;
        answer["gameReward"]["exp"] = 3;
    });
    playUntil([] { return UI_Manager::getInstance()->isShowPlayerLevelUpLevelPopUp(); });
    EXPECT_EQ(battle().awaitedTouch(), Awaited::Nothing) << "an eager tap could have left before the pop-up";
    session.wait(2);
    EXPECT_TRUE(findLabel("LV 2"));
    session.tap({768, 2000});
    session.wait(3);
    // The tap may close the pop-up but must not also leave the scoreboard. That takes a move of
    // its own, made below.
    EXPECT_TRUE(requests("treasure_value").empty());

    playUntil([] { return serverLink().isPending("treasure_value"); });
    EXPECT_FALSE(UI_Manager::getInstance()->isShowPlayerLevelUpLevelPopUp());
}

TEST_F(BattleFlow, ComingBackToTheForegroundLeavesADuelButNoStoryBattle) {
    begin({.storyId = 1});
    run("wait 1\nbackground\nforeground\nwait 1");
    EXPECT_EQ(screenClass(), "Gameplay");

    // The story battle is still on screen, so the stage is reset before the duel begins.
    showAlone();
    begin({});
    run("wait 1\nbackground\nforeground\nwait 1");
    EXPECT_EQ(screenClass(), "Home");
    EXPECT_FALSE(Gameplay::isGameplay);
}

}  // namespace
}  // namespace qm

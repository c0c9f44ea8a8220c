/*
 * Opens chests after a duel and checks what they cost, what they give and where the screen leads
 * next. A duel is reported straight to the server link, which supplies the chests, and the screen
 * is then shown through the navigator. Chests are found by the bones of the panel and counted from
 * 1 on screen, while the server counts them from 0. For the way out, most tests put a Signpost in
 * the navigator's place, which must happen after the treasure screen has been shown, because a
 * Signpost goes nowhere.
 */
#include "screens/shop/Treasure.h"

#include <algorithm>

#include "battle/BattleTypes.h"
#include "core/Navigator.h"
#include "core/Settings.h"
#include "core/UserEncryptionUtil.h"
#include "game/GameTest.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

constexpr const char* kChest = "ui_treasure/treasure";
constexpr const char* kChestSlot = "_images/ui/treasure-chest";

// Notes where the chests lead, in place of going there.
class Signpost : public Navigator {
public:
    // The navigator in use is remembered before this one replaces it, and the destructor puts it
    // back. The life of a Signpost is therefore the stretch of a test in which nothing really
    // navigates.
    Signpost() : real(navigator()) { setNavigator(this); }
    ~Signpost() override { setNavigator(&real); }

    void showHome() override { destination = "hub"; }
    void showStory() override { destination = "story"; }
    void showCredits() override { destination = "credits"; }
    // Keeps the queue as well, so that a test can see which heroes would be revealed and at what
    // level.
    void showCards(bool, const std::string& from, CardQueue queue) override {
        destination = "cards, then " + from;
        cards = std::move(queue);
    }

    // The rest leave the destination empty, so a wrong way out shows up as a mismatch in the test.
    void showSplash() override {}
    void showLanguage() override {}
    void showCover() override {}
    void showLogin(int) override {}
    void showWelcome() override {}
    void showTutorialHome(bool) override {}
    void showPreparation(int) override {}
    void showBattle(const BattleSetup&, float) override {}
    void showTreasure(bool, bool, int) override {}
    void showTeamEditor() override {}
    void showHeroCatalogue() override {}
    void showMagicList() override {}
    void showShop(ShopList) override {}
    void showFriends() override {}
    void showInbox() override {}
    void showRanking() override {}

    Navigator& real;
    std::string destination;
    CardQueue cards;
};

class TreasureTest : public GameTest {
protected:
    void SetUp() override { startAtHub(); }

    void awaitAnswer(EVENT_TYPE answer) {
        session.waitFor([answer] { return !serverLink().isPending(answer); });
    }

    // Reports a duel without playing it.
    void reportDuel(bool won) {
        // The steps are taken in the order of a real duel: the team, the start, the result, and
        // then the question of how many chests may be opened. Team and start are each answered
        // before the next step is sent.
        serverLink().getPlayerTeam({6, 5, 1, 4, 26}, {});
        awaitAnswer(EVENT_PLAYER_TEAM);
        serverLink().startGame();
        awaitAnswer(EVENT_START_GAME);
        serverLink().finishGame(won, true, 1, 10, 0, 20, 0);
        serverLink().treasureValue();
        awaitAnswer(EVENT_TREASURE_VALUE);
    }
    // And waits until a chest can be picked.
    void arriveAfterDuel(bool won, bool asStory = false) {
        reportDuel(won);
        ASSERT_TRUE(cached(Document::FinishGame).succeeded());
        navigator().showTreasure(won, asStory, Treasure::kNoTutorial);
        run("until screen Treasure\nuntil text Leave\nwait 0.5");
    }

    // The panel is the first skeleton of that path.
    Skeleton& chestOnSlot(int slot) {
        // The bone gives the place, and the chest is the skeleton whose position equals it
        // exactly. The slot must therefore hold a visible chest, as the result of the search is
        // used without a test for a miss.
        const Vec2 place = skeleton(kChest).bone("chest" + std::to_string(slot)).worldPosition();
        const auto all = visibleSkeletons(kChest);
        return **std::ranges::find(all, place, &Node::position);
    }
    // An opened chest shows another picture in the same slot, and the name of that picture tells
    // the two apart.
    bool isOpen(int slot) { return chestOnSlot(slot).slot(kChestSlot).attachment->name.ends_with("-open"); }
    void tapChest(int slot) {
        session.tap(middleOf(chestOnSlot(slot), kChestSlot));
        session.wait(3);
    }
    void tapCaption(const std::string& text) {
        session.tap(middleOf(label(text)));
        session.wait(3);
    }
    // Needs a living Signpost, whose destination ends the wait as soon as it is set. After five
    // seconds it gives up and the caller compares an empty destination.
    void leave(const Signpost& signpost) {
        session.tap(middleOf(label("Leave")));
        session.waitFor([&] { return !signpost.destination.empty(); }, 5);
    }
    static int owned(const char* currency) { return cached(Document::PlayerData)["player"][currency].asInt(); }
};

TEST_F(TreasureTest, KeysPayForTheFirstPicksAndGemsForTheRest) {
    arriveAfterDuel(false);
    EXPECT_TRUE(findLabel("left: 1"));
    tapChest(3);
    // The second tap falls on a chest that is already open and must not send another request or
    // use another pick.
    tapChest(3);
    ASSERT_EQ(requests("open_treasure_with_key").size(), 1u);
    // The third chest on screen is number 2 for the server.
    EXPECT_EQ(requests("open_treasure_with_key")[0]["index"].asInt(), 2);
    EXPECT_TRUE(isOpen(3));
    EXPECT_TRUE(findLabel("left: 0"));
    EXPECT_TRUE(findLabel(std::to_string(owned("key")) + "/20"));

    tapChest(1);
    EXPECT_TRUE(findLabel("for 10 gems?"));
    tapCaption("Cancel");
    EXPECT_FALSE(isOpen(1));
    EXPECT_TRUE(requests("open_treasure_with_gem").empty());

    tapChest(1);
    // The question already shows what would be left after paying, so this is checked before the
    // answer is given.
    EXPECT_TRUE(findLabel(std::to_string(owned("gem") - 10)));
    tapCaption("Yes");
    EXPECT_TRUE(isOpen(1));
    EXPECT_EQ(requests("open_treasure_with_gem").size(), 1u);
    // One chest was opened with a key and one with gems. The cancelled one does not count.
    EXPECT_EQ(Settings::getInt("openTreasure"), 2);
}

TEST_F(TreasureTest, RefusalsAndALostConnectionLeaveTheChestToBeOpened) {
    arriveAfterDuel(true);
    run("refuse open_treasure_with_key");
    // With the key refused, the player is offered gems instead, and this edit makes that second
    // way fail too.
    session.wiretap().editNext("open_treasure_with_gem", [](Json::Value& answer) {
        answer["state"] = "fail";
        answer["message"] = "not enough gem";
    });
    tapChest(2);
    EXPECT_TRUE(findLabel("You have no key"));
    tapCaption("Yes");
    EXPECT_TRUE(findLabel("Not enough gems."));
    tapCaption("OK");
    EXPECT_FALSE(isOpen(2));

    // Both edits above were used up by chest 2, so chest 4 meets just the lost connection and the
    // refused list of magic. It must open after the retry all the same.
    run("refuse player_magic\nnetwork down");
    tapChest(4);
    ASSERT_TRUE(session.waitFor([] { return findSkeleton("ui_alert/connecting") != nullptr; }));
    run("network up\nwait 1\ntap ui_alert/connecting _images/ui/btn-green\nwait 8");
    EXPECT_TRUE(isOpen(4));
    EXPECT_FALSE(findSkeleton("ui_preparation/loading"));
}

TEST_F(TreasureTest, APlayerWhoIsShortOfGemsIsToldSoByTheServer) {
    const auto isShort = [] { return cached(Document::OpenTreasureWithGem)["message"].asString() == "not enough gem"; };
    // Each round spends gems on six chests until the server says that there are too few. The limit
    // of 60 duels keeps the loop from running on if that never happens.
    for (int duel = 0; duel < 60 && !isShort(); ++duel) {
        reportDuel(false);
        for (int chest = 0; chest < 6; ++chest) serverLink().openTreasureWithGem(chest);
        awaitAnswer(EVENT_OPEN_TREASURE_WITH_GEM);
    }
    ASSERT_TRUE(isShort());
    // Fetches the balance again, so that the number compared below is the server's own after all
    // the spending.
    serverLink().getPlayerData();
    awaitAnswer(EVENT_PLAYER_DATA);
    const int gems = owned("gem");
    ASSERT_LT(gems, 10);

    reportDuel(false);
    // With no picks to be paid by key, the first tap goes straight to the question about gems.
    serverLink().replace(Document::TreasureValue, *parseJson(R"({"lossTreasureCount": 0, "needGem": 10})"));
    navigator().showTreasure(false, false, Treasure::kNoTutorial);
    run("until screen Treasure\nuntil text Leave\nwait 0.5");
    tapChest(2);
    // The remainder is shown even when it is below zero: a player with 4 gems reads -6.
    EXPECT_TRUE(findLabel(std::to_string(gems - 10)));
    tapCaption("Yes");
    EXPECT_TRUE(findLabel("Not enough gems."));
    tapCaption("OK");
    EXPECT_FALSE(isOpen(2));
    EXPECT_FALSE(findSkeleton("ui_preparation/loading"));
    EXPECT_EQ(owned("gem"), gems);
}

TEST_F(TreasureTest, WonHeroesAreRevealedAtTheLevelThatTheyReach) {
    arriveAfterDuel(true, true);
    const int level = cached(Document::PlayerHero)["list"].find("cardID", 5)["qty"].asInt();
    ASSERT_LT(level, 10);
    int slot = 0;
    for (const int hero : {5, 6, 5}) {
        // An edit holds for one answer, so it is set again before each chest.
        session.wiretap().editNext("open_treasure_with_key", [hero](Json::Value& answer) {
            answer["treasure"]["item"] = hero;
            answer["treasure"]["qty"] = 1;
        });
        tapChest(++slot);
    }
    const Signpost signpost;
    leave(signpost);
    EXPECT_EQ(signpost.destination, "cards, then Story");
    EXPECT_EQ(signpost.cards.ids, (std::vector{5, 6, 5}));
    // Hero 5 comes twice and the second copy builds on the first. From level 4 it is shown at 5
    // and later at 6, with hero 6 between them.
    EXPECT_EQ(signpost.cards.quantities, (std::vector{level + 1, 11, level + 2}));
}

TEST_F(TreasureTest, OnlyTheLastStagesRewardLeadsToTheCredits) {
    const struct {
        bool story;
        const char* battle;
        // The credits need the story, stage 22 and a reward that is not empty. Each of the other
        // cases lacks one of these, and the third also has chest entries of the wrong form, which
        // must do no harm.
        const char* destination;
    } cases[] = {{false, "{}", "hub"},
                 {true, R"({"storyID": 21, "storyReward": {"gems": 5}})", "story"},
                 {true, R"({"storyID": 22, "storyReward": {}, "treasure": [{"item": "9999"}, 7]})", "story"},
                 {true, R"({"storyID": 22, "storyReward": {"gems": 5}})", "credits"}};
    for (const auto& [story, battle, destination] : cases) {
        serverLink().replace(Document::FinishGame, *parseJson(battle));
        navigator().showTreasure(true, story, Treasure::kNoTutorial);
        // The screen of the case before is still up, because the Signpost kept it from leaving.
        // The pause lets the new one take over before its Leave is looked for.
        run("wait 1\nuntil text Leave\nwait 0.5");
        const Signpost signpost;
        leave(signpost);
        EXPECT_EQ(signpost.destination, destination) << battle;
    }
}

// The tutorial runs allow their two picks whatever the server has said of chests.
TEST_F(TreasureTest, TheGuidedRunOpensTwoChestsAndLeadsToTheSecondBattle) {
    serverLink().replace(Document::TreasureValue, Json::Value());
    navigator().showTreasure(true, false, Treasure::kGuidedRun);
    run("until screen Treasure\nautoplay");
    EXPECT_EQ(screenClass(), "Gameplay");
    // The guided picks are not paid for, so no request for a chest may reach the server.
    EXPECT_TRUE(requests("open_treasure_with_key").empty());
}

TEST_F(TreasureTest, TheUnguidedRunGivesItsTwoPrizesWhereverTheFingerLands) {
    serverLink().replace(Document::TreasureValue, *parseJson(R"({"winTreasureCount": 1})"));
    navigator().showTreasure(true, false, Treasure::kUnguidedRun);
    // Two picks are offered although the server has allowed one.
    run("until screen Treasure\nuntil text left: 2\nwait 0.5");
    tapChest(5);
    EXPECT_FALSE(findLabel("Leave"));
    tapChest(1);
    tapChest(3);
    // The third chest stays shut because the two picks are spent.
    EXPECT_TRUE(isOpen(5) && isOpen(1) && !isOpen(3));
    // The second prize lies in chest 1 because that was the second one tapped, whatever its slot.
    EXPECT_EQ(label("500").parent(), &chestOnSlot(1));
    EXPECT_TRUE(findLabel("16/20"));
    run("autoplay");
    EXPECT_EQ(screenClass(), "HomeForTutorial");
}

// The leave button is the screen's way back.
TEST_F(TreasureTest, LeaveWorksUnderThePopUpOfAFailingServer) {
    arriveAfterDuel(true);
    session.wiretap().failPosts(drive::Wiretap::kBatchPath, 500);
    tapChest(1);
    session.untilText("Retry");
    const Signpost signpost;
    leave(signpost);
    EXPECT_EQ(signpost.destination, "hub");
}

// The chest is opened while every post fails, and the player leaves for the hub from under the pop-up. Once the server
// heals, the hero that it held is in the lists that the hero screens and the card screen read, at its new level.
TEST_F(TreasureTest, AChestAnsweredAfterLeavingReachesTheHeroLists) {
    arriveAfterDuel(true);
    // Looks for the first chest whose item reads as a number other than 0, which is taken for the
    // id of a hero. The result counts from 0, as the server does.
    const JsonView chests = cached(Document::FinishGame)["treasure"];
    int chest = 0;
    while (chest < chests.size() && UserEncryptionUtil::toInteger(chests[chest]["item"].asString()) == 0) ++chest;
    ASSERT_LT(chest, chests.size()) << "the seed puts a hero in a chest";
    const int hero = UserEncryptionUtil::toInteger(chests[chest]["item"].asString());
    // Noted before the chest is opened, since the same list is expected to change once the answer
    // is in.
    const int level = cached(Document::PlayerHero)["list"].find("cardID", hero)["qty"].asInt();

    session.wiretap().failPosts(drive::Wiretap::kBatchPath, 500);
    // Slots on screen count from 1, so the chest's index goes up by one here. The request below
    // must carry the index without it.
    tapChest(chest + 1);
    session.untilText("Retry");
    session.tap(middleOf(label("Leave")));
    session.untilScreen("Home");
    session.wiretap().healPosts(drive::Wiretap::kBatchPath);
    ASSERT_TRUE(retryUntilAnswered("open_treasure_with_key"));
    session.wait(3);

    ASSERT_EQ(requests("open_treasure_with_key").back()["index"], chest);
    // Copies add to the level up to the top one: level 4 and a quantity of 1 give 5, while a hero
    // at the top stays there.
    const int reached =
        std::min(level + cached(Document::OpenTreasureWithKey)["treasure"]["qty"].asInt(), kTopCardLevel);
    EXPECT_EQ(cached(Document::PlayerHero)["list"].find("cardID", hero)["qty"].asInt(), reached);
    EXPECT_EQ(cached(Document::OwnPlayerHero)["list"].find("cardID", hero)["qty"].asInt(), reached);
}

}  // namespace
}  // namespace qm

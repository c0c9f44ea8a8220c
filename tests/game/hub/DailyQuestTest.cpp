#include <memory>
#include <set>

#include "engine/Clock.h"
#include "game/hub/HubTest.h"

namespace qm {
namespace {

class DailyQuestTest : public HubTest {
protected:
    // The third quest is always to send a key, for 50 coins.
    void fulfilThirdQuest() {
        serverLink().sendFriendAllKey();
        Settings::setInt("sendkeyToFriend", 1);
        session.wait(3);
        reopenHub();
        openMenu();
    }
    void endTheDay() {
        Clock::setVirtualDate(Settings::getInt("DailyTargetTimer"));
        session.wait(5);
    }
    std::size_t collections() {
        std::set<std::string> ids;
        for (const Json::Value& request : requests("collect_daily_quest")) ids.insert(request["id"].asString());
        return ids.size();
    }
    static std::string description(int quest) {
        return UI_Manager::getTextByID(cached(Document::DailyQuest)["quests"][quest]["detailID"].asInt());
    }
};

TEST_F(DailyQuestTest, ARewardIsCollectedOnceAndOnlyWhenEarned) {
    openMenu();
    EXPECT_FALSE(shows("Collect"));
    session.tap(UI_Manager::bonePoint(&skeleton(kMenu), "btn_collect3"));

    fulfilThirdQuest();
    EXPECT_TRUE(shows("Collect"));
    tapInMenu("btn_collect3");
    EXPECT_TRUE(shows("20050"));

    reopenHub();
    openMenu();
    EXPECT_TRUE(shows("Collected"));
    tapInMenu("btn_collect3");
    EXPECT_EQ(requests("collect_daily_quest").size(), 1u);
}

TEST_F(DailyQuestTest, ARefusalOrALostConnectionLeavesTheRewardWithinReach) {
    fulfilThirdQuest();
    run("refuse collect_daily_quest");
    tapInMenu("btn_collect3");
    EXPECT_FALSE(screen<Home>().isShowLoading());
    EXPECT_TRUE(shows("20000"));

    const std::size_t refused = collections();
    run("network down");
    reopenHub();
    openMenu();
    tapInMenu("btn_collect3");
    tapInMenu("btn_collect3", 45);
    EXPECT_FALSE(UI_Manager::getInstance()->isShowFailed()) << "the hub waits for the reward";
    EXPECT_FALSE(screen<Home>().isShowLoading());
    EXPECT_TRUE(shows("Collect"));
    run("network up\nuntil text 20050");
    EXPECT_TRUE(shows("Collected"));
    EXPECT_EQ(collections(), refused + 1) << "a second tap was offered while the first was out";
}

// Every post fails while the reward is collected. The hub stays open: no pop-up, no overlay, and a screen of its menu
// opens and closes meanwhile. Once the server heals, the hub on screen marks the quest collected and shows the coins.
TEST_F(DailyQuestTest, ARewardCollectedWhilePostsFailLeavesTheHubOpenAndArrivesOnceTheServerHeals) {
    fulfilThirdQuest();
    const int coins = owned("coin");
    run("fail posts 500");
    tapInMenu("btn_collect3", 60);
    EXPECT_FALSE(UI_Manager::getInstance()->isShowFailed()) << "the hub waits for the reward";
    EXPECT_FALSE(screen<Home>().isShowLoading());

    tapInMenu("btn_magic");
    session.untilScreen("Magic_UI");
    run("wait 2\ntap ui/btn-back _images/ui/btn-white-L\nuntil screen Home\nwait 2");
    openMenu();
    tapInMenu("btn_collect3");
    EXPECT_FALSE(shows("Collected"));

    run("heal posts");
    ASSERT_TRUE(session.waitFor([] { return !serverLink().isPending("collect_daily_quest"); }, 65));
    session.wait(1);
    EXPECT_TRUE(shows("Collected")) << drive::describeScreen();
    EXPECT_TRUE(shows(std::to_string(coins + 50)));
    tapInMenu("btn_collect3");
    EXPECT_EQ(collections(), 1u);
    EXPECT_EQ(owned("coin"), coins + 50);
}

// The reward is collected while every post fails, and the player goes to the duel and back by its back button under the
// connection-failed pop-up. The collection goes on being posted, under its one id, until the server heals, and the
// reward is counted once.
TEST_F(DailyQuestTest, ACollectionOutlivesAWayBackUnderFailingPostsAndIsCarriedOutOnceTheServerHeals) {
    fulfilThirdQuest();
    const int coins = owned("coin");
    run("network down");
    tapInMenu("btn_collect3");
    navigator().showPreparation(0);
    session.untilText("Retry");
    run("tap ui/btn-back _images/ui/btn-white-L\nuntil screen Home\nwait 15");
    EXPECT_TRUE(serverLink().isPending("collect_daily_quest"));

    run("network up");
    if (UI_Manager::getInstance()->isShowFailed()) run("tap ui_alert/connecting _images/ui/btn-green");
    EXPECT_TRUE(session.waitFor([] { return !serverLink().isPending("collect_daily_quest"); }, 10));
    EXPECT_TRUE(cached(Document::CollectDailyQuest).succeeded());
    EXPECT_EQ(collections(), 1u);
    EXPECT_EQ(owned("coin"), coins + 50);
}

// The hub that asked is rebuilt before the answer comes: the new one's board, open when it comes, marks the quest
// collected and offers it no more.
TEST_F(DailyQuestTest, ACollectionAnsweredAtARebuiltHubIsMarkedOnItsBoard) {
    fulfilThirdQuest();
    run("network down");
    tapInMenu("btn_collect3");
    reopenHub();
    openMenu();
    EXPECT_FALSE(shows("Collected"));

    run("network up");
    ASSERT_TRUE(retryUntilAnswered("collect_daily_quest"));
    session.wait(1);
    EXPECT_TRUE(shows("Collected")) << drive::describeScreen();
    EXPECT_TRUE(shows("20050"));
    tapInMenu("btn_collect3");
    EXPECT_EQ(collections(), 1u) << "a second tap was offered";

    reopenHub();
    openMenu();
    EXPECT_TRUE(shows("Collected"));
}

// Keys are sent to every friend while every post fails, and the player goes Back to the hub. Once the server heals, the
// answer that comes at the hub counts the keys that came back for the quest, once, and the open board offers its
// reward.
TEST_F(DailyQuestTest, KeysSentWhilePostsFailCountForTheQuestWhenAnsweredAtTheHub) {
    navigator().showFriends();
    session.untilScreen("Friend");
    run("wait 2\nfail posts 500");
    session.tap("ui_friend/friendList", "_images/ui/btn-green-big");
    session.untilText("The connection has failed");
    run("tap ui/btn-back _images/ui/btn-white-L\nuntil screen Home\nwait 2");
    openMenu();
    EXPECT_FALSE(shows("Collect"));
    const int keys = owned("key");

    run("heal posts");
    ASSERT_TRUE(session.waitFor([] { return !serverLink().isPending("send_key_all"); }, 65));
    session.wait(1);
    ASSERT_GT(owned("key"), keys);
    EXPECT_EQ(Settings::getInt("sendkeyToFriend"), owned("key") - keys);
    EXPECT_TRUE(shows("Collect")) << drive::describeScreen();
}

TEST_F(DailyQuestTest, ANewDayResetsProgressAndAsksOnceForItsQuests) {
    fulfilThirdQuest();
    const auto asked = requests("daily_quest").size();
    const std::string yesterdays = description(0);
    endTheDay();

    EXPECT_EQ(requests("daily_quest").size(), asked + 1);
    EXPECT_EQ(Settings::getInt("sendkeyToFriend"), 0);
    EXPECT_FALSE(shows("Collect"));
    EXPECT_FALSE(shows(yesterdays));
    EXPECT_TRUE(shows(description(0)));
    EXPECT_TRUE(shows("23 h 59 min"));
}

// The quests of the new day may be refused; what is done on that day still counts when the hub opens again.
TEST_F(DailyQuestTest, ProgressOfADayWhoseQuestsWereRefusedOutlastsTheNextVisit) {
    run("refuse daily_quest");
    endTheDay();
    Settings::setInt("sendkeyToFriend", 1);
    const auto asked = requests("daily_quest").size();

    reopenHub();
    session.wait(3);
    EXPECT_EQ(Settings::getInt("sendkeyToFriend"), 1);
    EXPECT_EQ(requests("daily_quest").size(), asked + 1) << "the hub asks again for the new day's quests";
    openMenu();
    EXPECT_TRUE(shows("23 h 59 min"));
    EXPECT_TRUE(shows("Collect"));
}

TEST_F(DailyQuestTest, TheRowsCopeWithAnyNumberOfQuestsAndWithARefusal) {
    openMenu();
    const std::string third = description(2);
    session.wiretap().editNext("daily_quest", [](Json::Value& answer) { answer["quests"].resize(1); });
    endTheDay();
    EXPECT_FALSE(shows(third));

    session.wiretap().editNext("daily_quest", [](Json::Value& answer) { answer["quests"][3] = answer["quests"][0]; });
    endTheDay();
    EXPECT_TRUE(shows(third));

    const auto asked = requests("daily_quest").size();
    run("refuse daily_quest");
    endTheDay();
    EXPECT_TRUE(shows(third));
    EXPECT_EQ(requests("daily_quest").size(), asked + 1);

    session.wiretap().editNext("daily_quest", [](Json::Value& answer) { answer["quests"][0] = "spoiled"; });
    endTheDay();
    EXPECT_TRUE(shows(third)) << "a spoiled quest costs only its own row";
}

// A day that the answer does not name stays as the clock has it, and its quests are not asked for again and again.
TEST_F(DailyQuestTest, AnAnswerForAnotherDayIsNotTakenForToday) {
    openMenu();
    auto reminder = std::make_shared<Json::Value>();
    for (int i = 0; i < 50; ++i) {
        session.wiretap().editNext("daily_quest", [reminder](Json::Value& answer) { answer["reminder"] = *reminder; });
    }
    const std::int64_t inThreeDays = Settings::getInt("DailyTargetTimer") + 3 * 86400;
    for (const Json::Value& bad :
         {Json::Value(-5), Json::Value(1000), Json::Value(inThreeDays), Json::Value(1e300), Json::Value("soon")}) {
        SCOPED_TRACE(bad.toStyledString());
        *reminder = bad;
        const auto asked = requests("daily_quest").size();
        endTheDay();
        session.wait(45);
        EXPECT_EQ(requests("daily_quest").size(), asked + 1);
        EXPECT_TRUE(shows("23 h 59 min"));
    }
}

}  // namespace
}  // namespace qm

/*
 * Plays through the story list and the credits that lead into it. Most cases shape the list first,
 * through serverLink(), since the screen shows what is stored there when open() brings it up. They
 * then tap a stage's button and judge the outcome by the screen that follows and by the requests
 * the server has received. Stages are numbered from 1 on the screen but from 0 in the list's
 * arrays.
 */
#include <algorithm>

#include "core/Navigator.h"
#include "engine/Clock.h"
#include "game/GameTest.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

// One such row belongs to each stage, and its ordinal is the stage number.
constexpr const char* kRewardRow = "ui_story/story-readyReward";
constexpr const char* kReadySlot = "_images/ui/btn-green-R";

class StoryTest : public GameTest {
protected:
    void SetUp() override { startAtHub(); }

    // The frame lets the change of screen begin. When the story is already showing, the wait for
    // its name alone could end at once on the old list.
    void open() {
        navigator().showStory();
        session.frame();
        session.untilScreen("Story");
        session.wait(1.5);
    }
    // Leaves the first `count` stages open; of the others' conditions only the first is met.
    static Json::Value listWithOpenStages(int count) {
        Json::Value list = serverLink().getStoryListValue();
        // The index counts from 0, so a count of 4 starts at index 4, which is stage 5. Clearing
        // the last entry of its conditions is enough to close it.
        for (int index = count; index < static_cast<int>(list["stories"].size()); ++index) {
            Json::Value& met = list["stories"][index]["questStats"];
            met[met.size() - 1] = false;
        }
        return list;
    }
    Vec2 readyButton(int stage) { return middleOf(skeleton(kRewardRow, stage), kReadySlot); }
    // A ready button is told by full opacity. The slot exists in either state, so finding it
    // proves nothing.
    bool isReady(int stage) { return skeleton(kRewardRow, stage).slot(kReadySlot).a == 1; }
};

TEST_F(StoryTest, OpensAtTheHighestOpenStageAndALockTellsItsConditions) {
    serverLink().setStoryListValue(listWithOpenStages(4));
    open();
    EXPECT_LT(readyButton(4).y, 588);
    EXPECT_GT(readyButton(4).y, 0);
    EXPECT_FALSE(isReady(5));

    // The lock works as a switch: the first tap opens the conditions, the second closes them. The
    // second tick is missing because the helper cleared the last condition.
    session.tap("ui_story/story-lock", "_images/ui/story-base-lock", 5);
    EXPECT_TRUE(findLabel("Reach level 3"));
    EXPECT_EQ(skeleton("ui_story/story-condition-checkbox", 1).slot("_images/ui/story-condition-tick").a, 1);
    EXPECT_EQ(skeleton("ui_story/story-condition-checkbox", 2).slot("_images/ui/story-condition-tick").a, 0);
    session.tap("ui_story/story-lock", "_images/ui/story-base-lock", 5);
    EXPECT_FALSE(findLabel("Reach level 3"));
    // The pause gives a wrongly sent request the time to arrive before the count is taken.
    session.wait(1);
    EXPECT_TRUE(requests("start_story").empty());
}

TEST_F(StoryTest, ARestingStageCountsDownAndTurnsReady) {
    // That is 13650 seconds. The odd 30 keep the display at 47 minutes while the screen opens,
    // which takes more than a second.
    constexpr int kRest = 3 * 3600 + 47 * 60 + 30;
    Json::Value list = listWithOpenStages(1);
    // The list holds a moment 28800 seconds, or 8 hours, below the epoch second at which the rest
    // ends.
    list["remainder"][0] = Json::Int64{Clock::epochSeconds() + kRest - 28800};
    serverLink().setStoryListValue(list);
    open();
    const std::vector<std::string> texts = visibleTexts();
    const std::vector<std::string> countdown{"3", "h", "47", "min"};
    // The four texts must follow one another directly and in this order, so a lone "3" elsewhere
    // does not count.
    EXPECT_FALSE(std::ranges::search(texts, countdown).empty());
    EXPECT_FALSE(isReady(1));

    // Time has passed since the list was made, so adding the whole rest again lands just beyond
    // its end.
    Clock::setVirtualDate(Clock::epochSeconds() + kRest);
    session.frame();
    EXPECT_TRUE(isReady(1));
    EXPECT_FALSE(findLabel("min"));
}

TEST_F(StoryTest, NeitherADragNorARefusalStartsAStageOrEndsTheList) {
    open();
    // The drag starts on the button itself, so it has to be told from a tap by its movement.
    session.drag(readyButton(21), readyButton(21) + Vec2{0, 60}, 1);
    session.wait(2);
    EXPECT_TRUE(requests("start_story").empty());

    run("refuse start_story");
    session.tap(readyButton(21));
    ASSERT_TRUE(session.waitFor([] { return !findSkeleton("loading/loading"); }));
    EXPECT_EQ(screenClass(), "Story");
    // Another stage than the refused one, so that the last request can be told from the first by
    // its storyID.
    session.tap(readyButton(20));
    session.untilScreen("Preparation");
    EXPECT_EQ(requests("start_story").back()["storyID"].asInt(), 20);
}

TEST_F(StoryTest, ARetryForSomeoneElsesRequestLeavesTheListAlive) {
    open();
    run("network down");
    // This request does not come from the list, yet its failure raises the pop-up over it. The
    // retry must leave the list able to start a stage.
    serverLink().getMailList();
    session.untilText("Retry");
    run("network up\ntap ui_alert/connecting _images/ui/btn-green\nwait 1");
    session.tap(readyButton(21));
    session.untilScreen("Preparation");
}

TEST_F(StoryTest, AWonStageGreetsWithItsRewardAndThenRests) {
    serverLink().setStoryListValue(listWithOpenStages(1));
    open();
    session.tap(readyButton(1));
    session.untilScreen("Preparation");
    // Both steps, the battle, the chests, and the cards if the chests held any.
    for (int screens = 0; screens < 5 && screenClass() != "Story"; ++screens) run("autoplay");
    session.untilText("Floor 1 cleared!");
    // Stage 2 was closed when the list was made, so its readiness comes from the win just as the
    // rest of stage 1 does.
    EXPECT_FALSE(isReady(1));
    EXPECT_TRUE(isReady(2));
}

TEST_F(StoryTest, AStagesRewardIsShownOnceAndHoldsTheListBack) {
    // The result must be stored before the screen opens, for that is when the list greets with it.
    serverLink().setFinishGameValue(*parseJson(R"({"storyID": 7, "storyReward": {"gems": 4321, "key": 8765}})"));
    open();
    EXPECT_TRUE(findLabel("Floor 7 cleared!\nYou receive:"));
    EXPECT_TRUE(findLabel("8765"));
    // The window is 2048 high, so the row waits above its upper edge until the pop-up is
    // dismissed. Then it comes into sight.
    EXPECT_GT(readyButton(22).y, 2048);

    run("tap ui_alert/alert-big-B _images/ui/btn-orange\nwait 1");
    EXPECT_LT(readyButton(22).y, 2048);
    open();
    EXPECT_FALSE(findLabel("cleared"));
}

TEST_F(StoryTest, TheDragonOfTheCreditsFallsAtTheSeventhTapAndTheStoryFollows) {
    navigator().showCredits();
    session.untilScreen("Credit");
    session.wait(3);
    // Looks the figure up anew at each call. The skin must be among those visible.
    const auto npc = [](const std::string& skin) {
        const std::vector<Skeleton*> all = visibleSkeletons("ui_credit/npc");
        return *std::ranges::find(all, skin, &Skeleton::skin);
    };
    const auto tap = [&](const std::string& skin) { session.tap(npc(skin)->position() + Vec2{0, 120}); };

    tap("01-corra");
    tap("02-dorn");  // Too soon after the first.
    EXPECT_TRUE(npc("01-corra")->isPlaying("die"));
    EXPECT_FALSE(npc("02-dorn")->isPlaying("die"));
    session.wait(1);

    // Six hits leave it standing. Of the three that follow, the first is the seventh and fells it,
    // and the other two must not send a second request.
    for (int hit = 0; hit < 6; ++hit) tap("31-dragon");
    session.wait(2);
    EXPECT_TRUE(requests("credit_dragon").empty());
    for (int hit = 0; hit < 3; ++hit) tap("31-dragon");
    session.untilScreen("Story");
    EXPECT_EQ(requests("credit_dragon").size(), 1u);
}

TEST_F(StoryTest, BackLeadsHomeFromUnderThePopUpOfAFailingServer) {
    open();
    // Posts to the batch path are answered with status 500, so the pop-up comes from the server's
    // failure with the network still up. The back button has to work beneath it.
    session.wiretap().failPosts(drive::Wiretap::kBatchPath, 500);
    session.tap(readyButton(21));
    session.untilText("Retry");
    session.tap("ui/btn-back", "_images/ui/btn-white-L");
    session.untilScreen("Home");
}

}  // namespace
}  // namespace qm

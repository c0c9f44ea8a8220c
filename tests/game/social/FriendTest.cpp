/*
 * Drives the friends screen by taps and checks three things afterwards: what is on screen, what
 * the cached documents hold and which requests went out. Answers are bent by the wiretap, which
 * edits the next answer of a given type, or by run commands that refuse a request or cut the
 * network, so both have to be set before the tap that sends the request. Pop-ups cover the list,
 * and a test has to close one before it presses the screen beneath.
 */
#include "game/social/SocialTest.h"

#include "engine/EditBox.h"
#include "engine/ScrollView.h"

namespace qm {
namespace {

class FriendTest : public SocialTest {
protected:
    static constexpr const char* kList = "ui_friend/friendList";
    static constexpr const char* kKey = "ui_friend/friendList-key";
    static constexpr const char* kRemove = "ui_friend/friendList-delete";
    static constexpr const char* kBox = "ui_alert/alert-small";
    // Rows count from the bottom here: of the eight friends, 8 is the top row and 1 the lowest.
    static constexpr int kTopRow = 8;

    // A place on the screen rather than a slot, so the same tap can be tried while a pop-up lies
    // over the box.
    static constexpr Vec2 kCodeBox{828, 1792};

    // Tab 2 holds the code box; tab 1 leads back to the list.
    void openAddTab() { session.tap("ui_friend/friendList-tab", "base", 2); }
    void enterCode(const std::string& code) {
        // The tap has to come first, since typed text goes to the box that has the focus.
        session.tap(kCodeBox);
        session.type(code);
        press(kList, "btn-tick");
    }
    static int rowCount() { return static_cast<int>(visibleSkeletons("ui_friend/friendList-info").size()); }
};

TEST_F(FriendTest, EachFriendGetsOneKeyAndTheQuestCountsTheKeysGained) {
    const int keys = owned("key");
    open(&Navigator::showFriends);
    press(kKey, "btn-key", kTopRow);
    press(kBox, "btn-orange");
    // The second press on the same row must send nothing: one request and one key are all that two
    // presses yield.
    press(kKey, "btn-key", kTopRow);
    EXPECT_EQ(requests("send_key").size(), 1u);
    EXPECT_EQ(owned("key"), keys + 1);

    // The player holds keys + 1 by now and the answer says keys + 4, so the gain is 3. The quest
    // had counted 1 and ends at 1 + 3 = 4.
    session.wiretap().editNext("send_key_all", [keys](Json::Value& answer) { answer["player"]["key"] = keys + 4; });
    press(kList, "btn-green-big");
    EXPECT_TRUE(findLabel("You got 3 in return"));
    EXPECT_EQ(Settings::getInt("sendkeyToFriend"), 4);
    press(kBox, "btn-orange");
    press(kList, "btn-green-big");
    EXPECT_EQ(requests("send_key_all").size(), 1u);
}

TEST_F(FriendTest, RefusedAndIncompleteAnswersLeaveTheListAsItIs) {
    open(&Navigator::showFriends);
    // The refusal of edit_friends is set here but met further down, when the removal is confirmed.
    run("refuse send_key\nrefuse edit_friends");
    press(kKey, "btn-key", kTopRow);
    EXPECT_FALSE(isLoading());
    EXPECT_EQ(Settings::getInt("sendkeyToFriend"), 0);

    // An answer without its friendList must leave the eight cached friends in place, not replace
    // them with nothing.
    session.wiretap().editNext("send_key", [](Json::Value& answer) { answer.removeMember("friendList"); });
    press(kKey, "btn-key", kTopRow);
    press(kBox, "btn-orange");
    EXPECT_EQ(cached(Document::FriendList)["friendList"].size(), 8);

    press(kList, "btn-edit");
    press(kRemove, "btn", kTopRow);
    press(kBox, "btn-orange2");
    EXPECT_FALSE(isLoading());
    EXPECT_EQ(rowCount(), 8);

    // Copied before the code is sent, to compare with the cache after an answer that lacks both
    // lists.
    const Json::Value heroes = cached(Document::PlayerHero).value();
    session.wiretap().editNext("search_friends", [](Json::Value& answer) {
        answer.removeMember("list");
        answer.removeMember("friendList");
    });
    openAddTab();
    enterCode("qm000077");
    EXPECT_TRUE(findLabel("is now your friend!"));
    EXPECT_EQ(cached(Document::PlayerHero).value(), heroes);
    EXPECT_EQ(cached(Document::FriendList)["friendList"].size(), 8);
}

TEST_F(FriendTest, EachRefusedCodeIsExplained) {
    open(&Navigator::showFriends);
    openAddTab();
    // The order matters: the first GOODLUCK puts something in the inbox, and the second then meets
    // a code already used.
    const std::pair<const char*, const char*> cases[] = {{"qm000010", "friends already"},
                                                         {"OLDTIMES", "expired"},
                                                         {"GOODLUCK", "in your inbox"},
                                                         {"GOODLUCK", "already used"},
                                                         {"NOBODY", "Nobody has this code"}};
    for (const auto& [code, message] : cases) {
        enterCode(code);
        EXPECT_TRUE(findLabel(message)) << code;
        // The box must be closed before the next round, as the code box takes no tap beneath it.
        press(kBox, "btn-orange");
    }
}

// The keyboard goes to the box that has the focus, whatever lies over it.
TEST_F(FriendTest, TheCodeBoxTakesNoTapAndNoKeyUnderAPopUp) {
    open(&Navigator::showFriends);
    openAddTab();
    enterCode("NOBODY");
    ASSERT_TRUE(findLabel("Nobody has this code"));
    session.tap(kCodeBox);
    EXPECT_FALSE(EditBox::focused());
    press(kBox, "btn-orange");

    // A box that has the keyboard when a pop-up comes up loses it, and keeps what was typed.
    session.tap(kCodeBox);
    session.type("qm00");
    run("network down");
    // A request that the player did not start brings up the failure box while the code box has the
    // keyboard.
    serverLink().getPlayerData();
    session.untilText("The connection has failed");
    EXPECT_FALSE(EditBox::focused());
    session.tap(kCodeBox);
    EXPECT_FALSE(EditBox::focused());
    retryOnceTheLinkGivesUp();

    session.tap(kCodeBox);
    // Half a code: with the "qm00" typed before the failure it makes qm000077, so a friend is
    // added here if the box has kept its text.
    session.type("0077");
    press(kList, "btn-tick");
    EXPECT_TRUE(findLabel("is now your friend!"));
    press(kBox, "btn-orange");
    session.tap("ui_friend/friendList-tab", "base", 1);
    // Eight friends and the new one.
    session.untilText("9/");
}

TEST_F(FriendTest, ANameIsNeverAFormatAndTheLastFriendCanGo) {
    // Used as a format, this name would make printf-style code look for arguments that nobody
    // passed; the 200 letters also make it 204 characters long.
    const std::string name = "%s%n" + std::string(200, 'W');
    editCached(Document::FriendList, [&](Json::Value& list) {
        list["friendList"].resize(1);
        list["friendList"][0]["name"] = name;
    });
    // The edit outlasts the declined removal, which sends nothing, and empties the list in the
    // answer to the confirmed one.
    session.wiretap().editNext("edit_friends", [](Json::Value& answer) { answer["friendList"].clear(); });
    open(&Navigator::showFriends);
    press(kList, "btn-edit");
    press(kRemove, "btn");
    EXPECT_TRUE(shows("Do you want to remove " + name + "?"));
    press(kBox, "btn-white");
    EXPECT_TRUE(requests("edit_friends").empty());

    press(kRemove, "btn");
    press(kBox, "btn-orange2");
    EXPECT_TRUE(shows(name + " has been removed."));
    press(kBox, "btn-orange");
    EXPECT_EQ(rowCount(), 0);
    EXPECT_FALSE(findLabel("Send keys to all"));
    goBack();
}

TEST_F(FriendTest, ATapReachesNoRowUnderABoxOrOutOfSight) {
    open(&Navigator::showFriends);
    press(kList, "btn-edit");
    press(kRemove, "btn", kTopRow);
    const Vec2 overYes{1200, 850};
    // Makes sure that the point really lies on the button of row 5 as well; otherwise the tap
    // would prove nothing about rows under a box.
    ASSERT_TRUE(skeleton(kRemove, 5).slotBounds("_images/ui/btn").contains(skeleton(kRemove, 5).toLocal(overYes)));
    session.tap(overYes);
    EXPECT_FALSE(findLabel("Do you want to remove"));
    session.wait(kAnswerTime);
    press(kBox, "btn-orange");

    // The content that the list scrolls holds the rows.
    Node* content = skeleton(kRemove).parent();
    while (!dynamic_cast<ScrollView*>(content->parent())) content = content->parent();
    // Moves the rows up and out of the view. One friend has just been removed, so row 7 is now the
    // top one, and its button must not react there.
    content->setY(content->y() + 400);
    press(kRemove, "btn", kTopRow - 1);
    EXPECT_FALSE(findLabel("Do you want to remove"));
}

TEST_F(FriendTest, TheLowestRowScrollsClearOfTheBackButton) {
    open(&Navigator::showFriends);
    press(kKey, "btn-key", 2);
    EXPECT_TRUE(requests("send_key").empty()) << "that button is below the view";

    // The same list, scrolled to its end: row 1 must stop above the back button, and its key
    // button must then work.
    EXPECT_GT(scrollDownTo("ui_friend/friendList-info", 1), topOfBackButton());
    press(kKey, "btn-key", 1);
    EXPECT_EQ(requests("send_key").size(), 1u);
}

TEST_F(FriendTest, ARetryWaitsOnlyForTheScreensOwnRequest) {
    open(&Navigator::showFriends);
    run("network down");
    // This request is not the screen's own, so after the retry the screen must not be left
    // loading.
    serverLink().getPlayerData();
    retryOnceTheLinkGivesUp();
    EXPECT_FALSE(isLoading());

    run("network down");
    // This one is the screen's own, so the retry has to carry it through to the key gained in
    // return.
    press(kKey, "btn-key", kTopRow);
    retryOnceTheLinkGivesUp();
    EXPECT_TRUE(findLabel("You got 1 in return"));
}

}  // namespace
}  // namespace qm

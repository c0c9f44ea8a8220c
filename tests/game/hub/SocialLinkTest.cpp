/*
 * Presses the social link in the hub's menu while the test decides how the login ends and what the
 * server answers. A login that succeeds leads to a userToFB request, and its answer either links
 * the player or names an account that was found, whose data must be loaded before the hub is
 * rebuilt. The tests tell a rebuilt hub from the old one by a weak reference, which turns false
 * once the old screen is destroyed.
 */
#include "game/hub/HubTest.h"
#include "java/JavaHost.h"

namespace qm {
namespace {

class SocialLinkTest : public HubTest {
protected:
    void pressLink() { tapInMenu("btn_Facebook-White"); }
    bool showsOwnPicture() { return skeleton(kHome).slot("_images/ui/fb_photo").a == 0; }
    bool takesTouches() { return Home::canTouch && !screen<Home>().isShowLoading(); }
};

TEST_F(SocialLinkTest, CanBeTriedAgainAfterACancelARefusalAndALostConnection) {
    openMenu();
    JavaHost::setNextSocialLoginOutcome(JavaHost::Outcome::Cancel);
    pressLink();
    EXPECT_TRUE(takesTouches());

    run("refuse userToFB");
    pressLink();
    EXPECT_TRUE(takesTouches());
    EXPECT_EQ(Settings::getString("userID"), "");
    EXPECT_FALSE(showsOwnPicture());

    run("network down");
    pressLink();
    run("until text Retry\nnetwork up\ntap ui_alert/connecting _images/ui/btn-green\nwait 3");
    EXPECT_TRUE(takesTouches());
    EXPECT_NE(Settings::getString("userID"), "");
    EXPECT_TRUE(showsOwnPicture());

    // The player is linked by now, so this press sends nothing. The two requests are the refused
    // one and the one answered after Retry; the cancelled login never reached the server.
    pressLink();
    EXPECT_EQ(requests("userToFB").size(), 2u);
}

TEST_F(SocialLinkTest, AnAccountThatIsFoundIsLoadedInFullBeforeTheHubIsRebuilt) {
    // These differ from the 6 and 0 expected at the end, which shows that the found account
    // displaced the old progress.
    Settings::setInt("char6", 11);
    Settings::setInt("winDuel", 2);
    session.wiretap().editNext("userToFB", [](Json::Value& answer) { answer["message"] = "Facebook Find success"; });
    session.wiretap().editNext("player_data", [](Json::Value& answer) { answer["player"]["name"] = "FOUND"; });
    // With one document refused the load is incomplete, so the old hub must still be there when
    // Retry shows.
    run("refuse story_list");
    const Weak<Home> before = &screen<Home>();
    openMenu();
    pressLink();
    session.untilText("Retry");
    ASSERT_TRUE(before);
    EXPECT_FALSE(before->isShowLoading());

    run("tap ui_alert/connecting _images/ui/btn-green\nwait 4");
    EXPECT_FALSE(before);
    EXPECT_TRUE(shows("FOUND"));
    EXPECT_TRUE(cached(Document::StoryList).succeeded());
    EXPECT_EQ(Settings::getInt("char6"), 6);
    EXPECT_EQ(Settings::getInt("winDuel"), 0);
}

// Answers that the hub heard before the link, and a prize collected meanwhile, say nothing of the found account.
TEST_F(SocialLinkTest, OnlyTheFoundAccountsOwnAnswersCountTowardsTheRebuild) {
    // If the hub merely counted answers, these four and the prize below could stand in for the
    // refused story_list and set off the rebuild too early.
    for (int i = 0; i < 4; ++i) serverLink().getFriendList();
    session.wait(3);
    session.wiretap().editNext("userToFB", [](Json::Value& answer) { answer["message"] = "Facebook Find success"; });
    run("refuse story_list");
    const Weak<Home> before = &screen<Home>();
    openMenu();
    pressLink();
    serverLink().collectNpcPrize("coin", 1);
    session.untilText("Retry");
    EXPECT_TRUE(before);

    run("tap ui_alert/connecting _images/ui/btn-green\nwait 4");
    EXPECT_FALSE(before);
    EXPECT_TRUE(cached(Document::StoryList).succeeded());
}

}  // namespace
}  // namespace qm

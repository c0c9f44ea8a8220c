/*
 * Drives the inbox from the mail list to the reward pop-ups, and checks that a gift is credited,
 * shown and gone from the list. Several tests leave the screen while a collect is still
 * unanswered, then let the server or the network recover and look at the hub or at a newly opened
 * inbox. Mail contents are set by editing the next mail_list answer, which has to happen before
 * the inbox opens. Values to compare with, such as coins or cards, are read before the collect
 * changes them.
 */
#include "game/social/SocialTest.h"
#include "ui/ScrollBar.h"
#include "ui/TextIds.h"

namespace qm {
namespace {

class InboxTest : public SocialTest {
protected:
    // Rows count from 1 in the order of the mails, so row n belongs to mails[n - 1].
    static constexpr const char* kAccept = "ui_inbox/inbox-user-btn";
    static constexpr const char* kPopUp = "ui_alert/alert-big-B";

    void openWith(std::function<void(Json::Value& mails)> edit) {
        // The edit is held by value, as it runs when the answer comes, and it gets a reference
        // into that answer, so its changes reach the game.
        session.wiretap().editNext("mail_list", [edit](Json::Value& answer) { edit(answer["mails"]); });
        open(&Navigator::showInbox);
    }
    static int rowCount() { return static_cast<int>(visibleSkeletons("ui_inbox/inbox-user").size()); }
    // Leaves the collect unanswered with the link. The caller has to bring the network up again
    // and wait for the answer; the failure text is awaited first, so that the screen is left after
    // the attempt and not before it.
    void collectOfflineAndGoBack(int row) {
        run("network down");
        session.tap(kAccept, "_images/ui/btn-green-small", row);
        session.untilText("The connection has failed");
        goBack();
        session.wait(kAnswerTime);
    }
};

TEST_F(InboxTest, AGiftIsCreditedAndTheListReturnsWithoutIt) {
    const int coins = owned("coin");
    open(&Navigator::showInbox);
    const int amount = cached(Document::MailList)["mails"][0]["giftQty"].asInt();
    ASSERT_EQ(drive::visible<ScrollBar>().size(), 1u);
    EXPECT_LT(middleOf(*drive::visible<ScrollBar>()[0]).x, 1344) << "under the screen's border";

    press(kAccept, "btn-green-small");
    EXPECT_TRUE(shows(std::to_string(amount)));
    // No row shows while the reward pop-up is up; the seven mails left of eight return once it is
    // closed.
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(owned("coin"), coins + amount);
    EXPECT_EQ(serverLink().getMailCountValue(), 7);

    press(kPopUp, "btn-orange");
    EXPECT_EQ(rowCount(), 7);
}

// The player leaves from under the pop-up while the gift is still with the link; the hub that follows, once the server
// heals, shows what the server has credited.
TEST_F(InboxTest, AGiftCollectedWhileThePostsFailIsShownOnceAnsweredAtTheHub) {
    const int coins = owned("coin");
    open(&Navigator::showInbox);
    const int amount = cached(Document::MailList)["mails"][0]["giftQty"].asInt();
    // Here the network stays up and the batch posts fail with status 500, which must be arranged
    // before the tap sends the collect.
    session.wiretap().failPosts(drive::Wiretap::kBatchPath, 500);
    session.tap(kAccept, "_images/ui/btn-green-small");
    session.untilText("The connection has failed");
    goBack();

    session.wiretap().healPosts(drive::Wiretap::kBatchPath);
    // The failure box may or may not be up at this moment, so its button is pressed only if it
    // shows.
    if (UI_Manager::getInstance()->isShowFailed()) press("ui_alert/connecting", "btn-green");
    ASSERT_TRUE(session.waitFor([] { return !serverLink().isPending("collect_mail"); }, 45));
    EXPECT_EQ(owned("coin"), coins + amount);
    // The cache already holds the new sum; showing the hub afresh checks that the player sees it
    // too.
    navigator().showHome();
    session.untilScreen("Home");
    session.wait(kAnswerTime);
    EXPECT_TRUE(shows(std::to_string(coins + amount))) << drive::describeScreen();
}

// Collected with the connection down and left from under the pop-up: the hub on screen when the answer comes shows the
// gift, and the inbox opened next no longer holds the mail.
TEST_F(InboxTest, AGiftCollectedOfflineReachesTheHubOnScreenAndLeavesTheInbox) {
    const int coins = owned("coin");
    open(&Navigator::showInbox);
    const int mails = rowCount();
    const JsonView first = cached(Document::MailList)["mails"][0];
    // Read before the collect, because afterwards the mail can no longer be found in the cached
    // list.
    const int mailId = first["mailID"].asInt();
    const int amount = first["giftQty"].asInt();
    collectOfflineAndGoBack(1);
    // With the collect unanswered, the hub must still show the old sum.
    EXPECT_TRUE(shows(std::to_string(coins)));

    run("network up");
    ASSERT_TRUE(retryUntilAnswered("collect_mail"));
    session.wait(1);
    EXPECT_TRUE(shows(std::to_string(coins + amount))) << drive::describeScreen();
    EXPECT_TRUE(shows(std::to_string(mails - 1))) << "the mail badge";

    open(&Navigator::showInbox);
    EXPECT_EQ(rowCount(), mails - 1);
    EXPECT_TRUE(cached(Document::MailList)["mails"].find("mailID", mailId).isNull());
}

// The inbox is opened again while the collect is still with the link, and the server heals under it: the list that it
// shows no longer holds the mail, and this visit hands out no reward of its own.
TEST_F(InboxTest, AGiftAnsweredWhileTheInboxIsOpenAgainLeavesItsList) {
    open(&Navigator::showInbox);
    const int mails = rowCount();
    const int mailId = cached(Document::MailList)["mails"][0]["mailID"].asInt();
    session.wiretap().failPosts(drive::Wiretap::kBatchPath, 500);
    session.tap(kAccept, "_images/ui/btn-green-small");
    session.untilText("The connection has failed");
    goBack();
    session.untilScreen("Home");
    session.wait(kAnswerTime);
    navigator().showInbox();
    // Posts still fail, so the new visit runs into the failure as well, with the old collect still
    // unanswered.
    session.untilText("The connection has failed");

    session.wiretap().healPosts(drive::Wiretap::kBatchPath);
    ASSERT_TRUE(retryUntilAnswered("collect_mail"));
    // The list request of this visit has to be answered too; until then the rows say nothing about
    // the collected mail.
    ASSERT_TRUE(session.waitFor([] { return !serverLink().isPending("mail_list"); }));
    session.wait(kAnswerTime);
    EXPECT_EQ(rowCount(), mails - 1);
    EXPECT_FALSE(shows("You received")) << "this visit collected nothing";
    EXPECT_TRUE(cached(Document::MailList)["mails"].find("mailID", mailId).isNull());
}

TEST_F(InboxTest, AMagicCardCollectedOfflineReachesTheCollection) {
    open(&Navigator::showInbox);
    const Json::Value before = cached(Document::PlayerMagic)["list"].value();
    collectOfflineAndGoBack(2);
    run("network up");
    ASSERT_TRUE(retryUntilAnswered("collect_mail"));
    // The collection has a request of its own, so the answer to the collect is not enough:
    // compared too early, the cached list could still be the old one.
    ASSERT_TRUE(session.waitFor([] { return !serverLink().isPending("player_magic"); }));
    EXPECT_NE(cached(Document::PlayerMagic)["list"].value(), before);
}

TEST_F(InboxTest, TheListScrollsOnceTheBackButtonWouldCoverARow) {
    // Six rows fit without a scroll bar; from seven on there is one. At each length the last row
    // must be able to stop above the back button.
    for (const int count : {6, 7, 8}) {
        openWith([count](Json::Value& mails) { mails.resize(count); });
        EXPECT_EQ(drive::visible<ScrollBar>().size(), count > 6 ? 1u : 0u) << count;
        EXPECT_GT(scrollDownTo("ui_inbox/inbox-user", count), topOfBackButton()) << count;
    }
    // The last round left eight mails, so mails[7] belongs to row 8. The id in the answer shows
    // that a row reached by scrolling collects its own mail.
    const int lastMail = cached(Document::MailList)["mails"][7]["mailID"].asInt();
    press(kAccept, "btn-green-small", 8);
    EXPECT_EQ(cached(Document::CollectMail)["content"]["mailID"].asInt(), lastMail);
}

TEST_F(InboxTest, AMagicCardIsNamedAndReachesTheCollection) {
    open(&Navigator::showInbox);
    // A card's gift is its id written as text. The second mail carries one, hence row 2 below.
    const int magicId = std::stoi(cached(Document::MailList)["mails"][1]["gift"].asString());
    const Json::Value before = cached(Document::PlayerMagic)["list"].value();
    press(kAccept, "btn-green-small", 2);
    EXPECT_TRUE(shows(UI_Manager::getMagicTextByID(magicId)));
    EXPECT_NE(cached(Document::PlayerMagic)["list"].value(), before);
}

TEST_F(InboxTest, CollectAllShowsEachCardOnceAndThenTheTotals) {
    openWith([](Json::Value& mails) {
        // Two hero cards, 12 and 7, come one after the other in this order; the coins add up to
        // 100 + 50 = 150, the gems stay at 10, and the 3 swipe points do not appear in the totals.
        const std::pair<const char*, int> gifts[] = {{"gem", 10}, {"12", 1},    {"coin", 100},
                                                     {"7", 1},    {"coin", 50}, {"swipe", 3}};
        mails.resize(std::size(gifts));
        for (int i = 0; const auto& [gift, quantity] : gifts) {
            mails[i]["gift"] = gift;
            // The index moves on here, at the second assignment, so gift and quantity land in the
            // same mail.
            mails[i++]["giftQty"] = quantity;
        }
    });
    const Json::Value heroesBefore = cached(Document::PlayerHero)["list"].value();
    press("ui_inbox/inbox", "btn-green-big");
    EXPECT_TRUE(shows(UI_Manager::getHeroNameTextByID(12)));

    // Measured once, so that both taps hit the same spot although the first one changes the
    // pop-up. The quick second tap must not skip card 7.
    const Vec2 ok = middleOf(skeleton(kPopUp), "_images/ui/btn-orange");
    session.tap(ok);
    session.tap(ok);
    session.wait(1);
    EXPECT_TRUE(shows(UI_Manager::getHeroNameTextByID(7)));
    EXPECT_FALSE(shows(UI_Manager::getTextByID(TextId::Back))) << "it would shine through the shade";

    press(kPopUp, "btn-orange");
    // The two totals stand 240 to either side of 768: coins at 528, gems at 1008.
    EXPECT_NEAR(label("150").x(), 768 - 240, 1);
    EXPECT_NEAR(label("10").x(), 768 + 240, 1);
    EXPECT_FALSE(shows("3"));
    EXPECT_NEAR(label("You received").y(), UI_Manager::bonePoint(&skeleton(kPopUp), "txt-content").y + 100, 1);

    press(kPopUp, "btn-orange");
    EXPECT_TRUE(shows("No mail"));
    EXPECT_NE(cached(Document::PlayerHero)["list"].value(), heroesBefore);
}

TEST_F(InboxTest, CollectAllOfSwipePointsAloneShowsThem) {
    openWith([](Json::Value& mails) {
        mails.resize(1);
        // With no other reward beside them, the swipe points must be shown after all, or the
        // pop-up would have nothing to say.
        mails[0]["gift"] = "swipe";
        mails[0]["giftQty"] = 37;
    });
    press("ui_inbox/inbox", "btn-green-big");
    EXPECT_TRUE(shows("37"));
}

TEST_F(InboxTest, EachMailShowsItsOwnRankOrSender) {
    openWith([](Json::Value& mails) {
        for (const int i : {0, 1}) {
            mails[i]["contentID"] = 91006;
            // Gives ranks 3 and 43 to two mails with the same contentID, so a rank taken from the
            // wrong mail would show.
            mails[i]["rank"] = 3 + 40 * i;
        }
        mails[2]["contentID"] = 95402;
        // A sender's name that looks like a format must come out letter for letter.
        mails[2]["fdName"] = "%d%s";
    });
    EXPECT_TRUE(findLabel("place 3!"));
    EXPECT_TRUE(findLabel("place 43!"));
    EXPECT_TRUE(shows("%d%s sent you a key."));
}

TEST_F(InboxTest, RefusalsLeaveTheScreenUsable) {
    open(&Navigator::showInbox);
    // All three refusals are set at once; the one for mail_list is met when the inbox is opened
    // again below.
    run("refuse collect_mail\nrefuse collect_all_mail\nrefuse mail_list");
    press(kAccept, "btn-green-small");
    press("ui_inbox/inbox", "btn-green-big");
    // The request went out, so the refused single collect before it did not block the screen.
    EXPECT_EQ(requests("collect_all_mail").size(), 1u);
    EXPECT_EQ(rowCount(), 8);
    EXPECT_FALSE(findSkeleton(kPopUp));

    open(&Navigator::showInbox);
    EXPECT_TRUE(shows("No mail"));
    goBack();
}

}  // namespace
}  // namespace qm

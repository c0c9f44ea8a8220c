/*
 * Works the shop through its headers, price buttons and captions, and checks rows, balance and the
 * requests sent to the server. A purchase runs from a price button through a question to the
 * store, then to the server as a receipt, and the later tests break that path at different places.
 * Some receipts are refused, some fail to be posted and are answered after the player has left,
 * and some meet a login in between. Wiretap and the server link set up the failures, while the
 * cached player data tells what was credited.
 */
#include "core/Md5.h"
#include "core/Navigator.h"
#include "core/Settings.h"
#include "game/GameTest.h"
#include "java/JavaHost.h"
#include "net/PelkoComm.h"
#include "ui/LabelStyle.h"

namespace qm {
namespace {

constexpr const char* kPanel = "ui_shop/shop";
constexpr const char* kPriceButton = "ui_shop/shop-btn";

// Each pack on sale has one price button, so counting the buttons counts the rows of the open
// list.
std::size_t rowCount() {
    return visibleSkeletons(kPriceButton).size();
}

class ShopTest : public GameTest {
protected:
    void SetUp() override { startAtHub(); }

    void enter(ShopList list) {
        navigator().showShop(list);
        run("until screen Shop\nwait 1.5");
    }
    // The value of the enumerator serves as the index among the panels, so the order of ShopList
    // must agree with their order on screen.
    void tapHeader(ShopList list) { session.tap(kPanel, "category", static_cast<int>(list)); }
    // Rows count from 1: with a single row showing, 1 is the one to tap.
    void tapPrice(int row) {
        session.tap(kPriceButton, "_images/ui/btn-green", row);
        session.wait(0.5);
    }
    void tapCaption(const std::string& text, double seconds = 3) {
        session.tap(middleOf(label(text)));
        session.wait(seconds);
    }
    // Posts start to fail after the shop has been entered, so that the receipt is what gets stuck.
    // They are still failing on return, and a test that wants the receipt answered must heal them
    // itself.
    void buyWhilePostsFailAndGoHome() {
        enter(ShopList::Gem);
        session.wiretap().failPosts(drive::Wiretap::kBatchPath, 500);
        tapPrice(1);
        tapCaption("Yes");
        session.untilText("Retry");
        tapCaption("Back");
        session.untilScreen("Home");
    }
    // Greater means higher up. A panel sinks when a list above it opens, so its value drops.
    float heightOf(ShopList list) { return middleOf(skeleton(kPanel, static_cast<int>(list)), "category").y; }
    static int gems() { return cached(Document::PlayerData)["player"]["gem"].asInt(); }
};

TEST_F(ShopTest, OneListIsOutAtATimeAndThePanelsBelowMakeRoom) {
    enter(ShopList::Reroll);
    const float coins = heightOf(ShopList::Coin);
    const float rerolls = heightOf(ShopList::Reroll);
    EXPECT_EQ(rowCount(), 1u);

    tapHeader(ShopList::Gem);
    tapHeader(ShopList::Key);  // Too soon.
    session.wait(1.5);
    EXPECT_EQ(rowCount(), 4u);
    // Four rows of 143 units make the 572 by which the coins sink. The second tap had no effect,
    // or the single row of keys would be out instead.
    EXPECT_NEAR(heightOf(ShopList::Coin), coins - 572, 0.1);

    tapHeader(ShopList::Key);
    session.wait(1.5);
    // The gems have closed, so the coins are back where they were. One row of keys opens beneath
    // them and pushes the rerolls down by 143.
    EXPECT_NEAR(heightOf(ShopList::Coin), coins, 0.1);
    EXPECT_NEAR(heightOf(ShopList::Reroll), rerolls - 143, 0.1);

    tapHeader(ShopList::Key);
    session.wait(1);
    EXPECT_EQ(rowCount(), 0u);
    EXPECT_NEAR(heightOf(ShopList::Reroll), rerolls, 0.1);
}

TEST_F(ShopTest, ARowBuysItsOwnPackOnceWhateverElseIsMissing) {
    // The store sells 250 and 1000 gems, while the server lists 60, 120 and 250, with a fourth
    // price that has no value. Just 250 is in both, so one row is left. Its price is the store's
    // 7, not the server's 3.
    serverLink().setProductIdList({"com.pelko.250diamonds", "com.pelko.1000diamonds", "com.pelko.30rerolls"});
    serverLink().setProductPriceList({7, 25, 3});
    serverLink().replace(Document::ShopContent, *parseJson(R"({"content": [
        {"shopID": "Gem", "price": [1, 2, 3, 4], "itemValue": [60, 120, 250]}]})"));
    enter(ShopList::Coin);
    EXPECT_EQ(rowCount(), 0u);
    tapHeader(ShopList::Gem);
    session.wait(1);
    ASSERT_EQ(rowCount(), 1u);

    const int before = gems();
    tapPrice(1);
    EXPECT_TRUE(findLabel("Buy 250 gems for $7?"));
    // The place is noted before the first tap, since the question may be gone by the second. The
    // four taps must still send one receipt.
    const Vec2 yes = middleOf(label("Yes"));
    for (int i = 0; i < 4; ++i) session.tap(yes);
    session.untilText("Thank you");
    session.wait(3);
    EXPECT_EQ(requests("ANDROID_IAB_add_money").size(), 1u);
    EXPECT_EQ(gems(), before + 250);
}

TEST_F(ShopTest, SwitchingToAnEmptyListLeavesTheShopUsable) {
    serverLink().replace(Document::ShopContent, *parseJson(R"({"content": [
        {"shopID": "Gem", "price": [1, 2, 3, 4], "itemValue": [60, 120, 250, 1000]}]})"));
    enter(ShopList::Gem);
    const float coins = heightOf(ShopList::Coin);
    ASSERT_EQ(rowCount(), 4u);

    tapHeader(ShopList::Coin);
    session.wait(1.5);
    EXPECT_EQ(rowCount(), 0u);
    // The gems still close although no coins come out, so the header rises by the height of four
    // rows.
    EXPECT_NEAR(heightOf(ShopList::Coin), coins + 572, 0.1);

    tapHeader(ShopList::Gem);
    session.wait(1.5);
    EXPECT_EQ(rowCount(), 4u);
    tapCaption("Back");
    EXPECT_EQ(screenClass(), "Home");
}

TEST_F(ShopTest, APurchaseThatComesToNothingLeavesTheShopUsable) {
    enter(ShopList::Gem);
    const int before = gems();
    // The store backs out, the store fails, or the store sells and the server refuses. Backing out
    // is the player's own wish, so it calls for no apology.
    const struct {
        JavaHost::Outcome store;
        const char* server;
        bool apologises;
    } cases[] = {{JavaHost::Outcome::Cancel, "", false},
                 {JavaHost::Outcome::Fail, "", true},
                 {JavaHost::Outcome::Succeed, "refuse ANDROID_IAB_add_money", true}};
    for (const auto& [store, server, apologises] : cases) {
        JavaHost::setNextPurchaseOutcome(store);
        run(server);
        tapPrice(1);
        tapCaption("Yes");
        EXPECT_FALSE(findSkeleton("loading/loading"));
        EXPECT_FALSE(findLabel("Thank you"));
        // This has to stop the test, because the next line taps the OK of a notice that must be
        // there.
        ASSERT_EQ(findLabel("Sorry") != nullptr, apologises);
        if (apologises) tapCaption("OK", 0.5);
    }
    EXPECT_EQ(gems(), before);
    tapCaption("Back");
    EXPECT_EQ(screenClass(), "Home");
}

TEST_F(ShopTest, WithoutARerollPriceThePlayerIsAskedToSignIn) {
    const std::vector<std::string> gemsAlone{"com.pelko.60diamonds", "com.pelko.120diamonds"};
    // First a store that names no products, then one with gems but no rerolls. The notice is
    // expected in both, with 0 and 2 rows behind it, and its OK leads back to the hub.
    for (const std::vector<std::string>& products : {std::vector<std::string>{}, gemsAlone}) {
        SCOPED_TRACE(products.size());
        serverLink().setProductIdList(products);
        serverLink().setProductPriceList(std::vector<int>(products.size(), 1));
        enter(ShopList::Gem);
        EXPECT_EQ(rowCount(), products.size());
        EXPECT_TRUE(findLabel("Please sign in"));
        tapCaption("OK");
        EXPECT_EQ(screenClass(), "Home");
    }
}

using ShopShapeTest = ShapedGameTest;

// Four rows push the lowest header down to the foot of the screen, where the back button is. Its tab, with the arrow,
// hangs beside that button and opens the list as the bar does.
TEST_P(ShopShapeTest, WithAListOutTheBackButtonStaysClearOfTheLowestHeader) {
    // This fixture is not a ShopTest, so the test has to go to the hub by itself.
    startAtHub();
    for (const int language : {kEnglish, kChinese}) {
        SCOPED_TRACE(language);
        Settings::setInt("language", language);
        navigator().showShop(ShopList::Gem);
        run("until screen Shop\nwait 1.5");
        ASSERT_EQ(rowCount(), 4u);
        const Rect back = boundsOf(skeleton("ui/btn-back"), "_images/ui/btn-white-L");
        Skeleton& rerolls = skeleton(kPanel, static_cast<int>(ShopList::Reroll));
        EXPECT_FALSE(back.intersects(boundsOf(rerolls, "category")));
        const Rect tab = boundsOf(rerolls, "tab");
        EXPECT_FALSE(back.intersects(tab));
        session.tap(tab.centre());
        session.wait(3);
        EXPECT_EQ(rowCount(), 1u) << "the tab did not open the list of rerolls";
    }
}

INSTANTIATE_TEST_SUITE_P(InEachShape, ShopShapeTest, testing::ValuesIn(kWindowShapes), nameOfShape);

// The server no longer knows the stored token when a receipt reaches it, and orders a new login. The receipt waits for
// the player who paid, and is credited once that player is back; another player is not credited with it.
class ReceiptThroughLoginTest : public ShopTest {
protected:
    static constexpr const char* kReceipt = "ANDROID_IAB_add_money";

    // Buys the first pack of gems with a token that the server has forgotten, and waits for the title screen.
    void buyWithAForgottenToken() {
        enter(ShopList::Gem);
        // Spoilt after the shop has opened, so that the receipt is the request that meets the
        // unknown token.
        Settings::setString("token", "forgotten");
        tapPrice(1);
        // No pause here, because the wait for the title screen follows at once.
        tapCaption("Yes", 0);
        session.untilScreen("Cover");
        ASSERT_EQ(requests(kReceipt).size(), 1u);
        // Set while the title screen is up, so that autoplay goes on to the login screen.
        Settings::setFlag("isGoToLogin", true);
        run("autoplay\nuntil screen Login\nwait 1");
    }
    void logInAs(const std::string& user, const std::string& password) {
        run("tap ui_login/register _images/ui/btn-existingUser\nwait 0.5");
        fillField("ui_login/login", "field-user", user);
        fillField("ui_login/login", "field-password", password);
        session.tap("ui_login/login", "_images/ui/btn-orange");
        session.untilScreen("Home");
        // Leaves time for a receipt that is still waiting to be posted and answered before the
        // caller counts requests.
        session.wait(5);
    }
    // Without a shelf of gems the answer is 0, which the caller has to rule out before relying on
    // the sum.
    static int firstGemPack() {
        for (const JsonView shelf : cached(Document::ShopContent)["content"]) {
            if (shelf["shopID"].asString() == "Gem") return shelf["itemValue"][0].asInt();
        }
        return 0;
    }
};

TEST_F(ReceiptThroughLoginTest, IsCreditedOnceWhenThePlayerWhoPaidLogsInAgain) {
    const int before = gems();
    const server::SeasonedPlayer& player = session.becomeSeasonedPlayer();
    buyWithAForgottenToken();
    logInAs(player.userName, player.password);
    EXPECT_FALSE(serverLink().isPending(kReceipt));
    const int bought = firstGemPack();
    ASSERT_GT(bought, 0);
    EXPECT_EQ(gems(), before + bought);
    EXPECT_TRUE(findLabel(std::to_string(before + bought))) << drive::describeScreen();
    // One request was turned down with the forgotten token and one followed the login. The last
    // must carry the token that the login brought.
    EXPECT_EQ(requests(kReceipt).size(), 2u);
    EXPECT_EQ(requests(kReceipt).back()["token"], Settings::getString("token"));
}

TEST_F(ReceiptThroughLoginTest, IsNotCreditedToAnotherPlayer) {
    // The account stores the digest, while the login form is filled with the password itself.
    server().createAccount({.userName = "Ann", .passwordDigest = md5("secret"), .playerName = "ANN"});
    buyWithAForgottenToken();
    logInAs("Ann", "secret");
    EXPECT_FALSE(serverLink().isPending(kReceipt));
    // The single request is the one that was turned down. Nothing was posted under the new player,
    // and nothing is left waiting.
    EXPECT_EQ(requests(kReceipt).size(), 1u);
}

TEST_F(ShopTest, BackLeadsHomeFromUnderThePopUpOfAFailingReceipt) {
    buyWhilePostsFailAndGoHome();
}

// The receipt goes on being posted after the way back, and the hub on screen when the server heals shows the gems.
TEST_F(ShopTest, AReceiptAnsweredAfterTheWayBackReachesTheHubOnScreen) {
    const int before = gems();
    buyWhilePostsFailAndGoHome();
    // The hub still shows the old balance, so the later check proves that it was refreshed in
    // place.
    EXPECT_TRUE(findLabel(std::to_string(before)));

    session.wiretap().healPosts(drive::Wiretap::kBatchPath);
    ASSERT_TRUE(retryUntilAnswered("ANDROID_IAB_add_money"));
    session.wait(1);
    EXPECT_GT(gems(), before);
    EXPECT_TRUE(findLabel(std::to_string(gems()))) << drive::describeScreen();
}

// A receipt answered after the way back, while the player looks at another screen that shows the gems: that screen shows
// the new balance at once, and a second visit to the shop does not take the receipt for a purchase of its own.
class LateReceiptTest : public ShopTest, public testing::WithParamInterface<const char*> {};

TEST_P(LateReceiptTest, ReachesTheBalanceOfTheScreenOnTop) {
    const int before = gems();
    buyWhilePostsFailAndGoHome();
    // The parameter is also the screen's class name, which is compared again after the receipt has
    // been answered.
    if (std::string(GetParam()) == "Shop") {
        enter(ShopList::Gem);
    } else {
        navigator().showCards();
        run("until screen Card_UI\nwait 1");
    }

    session.wiretap().healPosts(drive::Wiretap::kBatchPath);
    ASSERT_TRUE(retryUntilAnswered("ANDROID_IAB_add_money"));
    session.wait(1);
    ASSERT_GT(gems(), before);
    EXPECT_EQ(screenClass(), GetParam());
    // The balance may be written with or without grouped digits, depending on the screen.
    EXPECT_TRUE(findLabel(groupDigits(gems())) || findLabel(std::to_string(gems()))) << drive::describeScreen();
    EXPECT_FALSE(findLabel("Thank you")) << "this visit bought nothing";
}

INSTANTIATE_TEST_SUITE_P(OnEachScreen, LateReceiptTest, testing::Values("Shop", "Card_UI"));

}  // namespace
}  // namespace qm

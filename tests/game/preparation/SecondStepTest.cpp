/*
 * Plays through the second step before a duel: buying rerolls, the pictures of helpers and
 * opponent, and the start of the battle with its failures. Most tests prepare the server's data or
 * edit its next answer, then pass through the first step, since helpers and opponent are asked for
 * there. Purchases go through a list of offers, a question and a notice, which are tapped at fixed
 * points. The store's outcome comes from JavaHost and the server's from the link, so each can be
 * made to fail without the other.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "battle/Gameplay.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "game/preparation/PreparationTest.h"
#include "java/JavaHost.h"
#include "net/PelkoComm.h"
#include "screens/preparation/Preparation2.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr Vec2 kAddRerolls{338, 829};
constexpr Vec2 kFirstOffer{1123, 640};
constexpr Vec2 kConfirm{1074, 870};
// The same point shuts the list of offers when no notice lies over it.
constexpr Vec2 kNoticeOk{768, 870};

class SecondStepTest : public PreparationTest {
protected:
    void open() {
        openFirstStep();
        goToSecondStep();
    }
    // The list of offers must already be open. Each tap is given a second, because the question
    // has to be up before it can be confirmed.
    void buy() {
        tapAndSettle(kFirstOffer);
        tapAndSettle(kConfirm);
    }
};

TEST_F(SecondStepTest, APurchaseThatComesToNothingReturnsToTheList) {
    open();
    tapAndSettle(kAddRerolls);

    // None of the three attempts opens the list again, so each one also shows that the attempt
    // before it led back there.
    JavaHost::setNextPurchaseOutcome(JavaHost::Outcome::Cancel);
    buy();
    EXPECT_FALSE(findSkeleton(kLoading));

    JavaHost::setNextPurchaseOutcome(JavaHost::Outcome::Fail);
    buy();
    EXPECT_TRUE(findLabel("Sorry,\nthe purchase failed."));
    tapAndSettle(kNoticeOk);
    EXPECT_FALSE(findLabel("Sorry"));

    // Here the store sells, and it is the server that turns the receipt down. The player must
    // still have the 10 rerolls held before.
    run("refuse ANDROID_IAB_add_reroll");
    buy();
    session.untilText("Sorry");
    session.wait(1);
    tapAndSettle(kNoticeOk);
    EXPECT_TRUE(findLabel("x10"));
    EXPECT_EQ(cached(Document::PlayerData)["player"]["reRoll"].asInt(), 10);
    session.tap(kBack);
    session.untilScreen("Preparation");
}

TEST_F(SecondStepTest, OfSeveralOffersTheReceiptNamesOnlyTheOneThatWasChosen) {
    Json::Value shop = serverLink().getShopContentValue();
    for (Json::Value& shelf : shop["content"]) {
        if (shelf["shopID"] != "Reroll") continue;
        // The values are unlike any other number expected on screen, so that they can be counted
        // among the visible texts.
        shelf["price"] = *parseJson("[1, 2, 3]");
        shelf["itemValue"] = *parseJson("[111, 222, 333]");
    }
    serverLink().setShopContentValue(shop);
    open();
    for (const Vec2 point : {kAddRerolls, kNoticeOk, kAddRerolls}) tapAndSettle(point);  // Open, shut and open again.
    // Offers lie 146 units apart going down, so this is the third one: 640 - 292 = 348.
    tapAndSettle(kFirstOffer - Vec2{0, 2 * 146});
    tapAndSettle(kConfirm);
    session.untilText("Thank you");

    const std::vector<std::string> texts = visibleTexts();
    // 111 stands once in the list, so opening it twice has not doubled the rows. 333 stands there
    // too and a second time in the receipt.
    EXPECT_EQ(std::ranges::count(texts, "111"), 1);
    EXPECT_EQ(std::ranges::count(texts, "333"), 2);
}

TEST_F(SecondStepTest, FreeRerollsGoIntoBattleOnlyInTheirMode) {
    for (const bool freeRerollMode : {false, true}) {
        openFirstStep();
        // The scene is pushed directly because the mode is an argument that the usual way from the
        // first step does not offer here.
        Director::pushScene(Preparation2::createScene(0, {6, 5, 1, 4, 26}, {501, 502, 503}, true, freeRerollMode));
        arriveAt("Preparation2");
        EXPECT_EQ(findLabel("Free") != nullptr, freeRerollMode);
        // The server grants 3 in both rounds, so the 0 expected without the mode comes from the
        // game and not from the answer.
        session.wiretap().editNext("start_game", [](Json::Value& answer) { answer["player"]["freeReRoll"] = 3; });
        session.tap(kOk);
        session.untilScreen("Gameplay");
        EXPECT_EQ(battle().getFreeRerollCount(), freeRerollMode ? 3 : 0);
    }
}

TEST_F(SecondStepTest, WithoutStorePricesThePlayerIsAskedToSignIn) {
    serverLink().setUserCountry("");
    open();
    tapAndSettle(kAddRerolls);
    tapAndSettle(kFirstOffer);
    EXPECT_TRUE(findLabel("sign in"));
    // One tap must close the notice and leave the list beneath it open, although a second tap at
    // this point would shut the list too.
    tapAndSettle(kNoticeOk);
    EXPECT_FALSE(findLabel("sign in"));
    EXPECT_TRUE(findLabel("Rerolls"));
}

TEST_F(SecondStepTest, PicturesThatCannotBeHadDoNotKeepTheGateClosed) {
    // Set before the first step opens, because that is when the helpers are asked for. Two are
    // kept: one id is written like a path, the other has no picture on the device yet.
    session.wiretap().editNext("friends_help_list", [](Json::Value& answer) {
        answer["list"].resize(2);
        answer["list"][0]["facebookID"] = "../../elsewhere";
        answer["list"][1]["facebookID"] = "not-yet-downloaded";
    });
    openFirstStep();
    // The lists have arrived by now, so what is cut off is the fetching of pictures. The next call
    // then waits for the loading sign to go, which is the point of the test.
    run("network down");
    goToSecondStep();
    EXPECT_EQ(drive::visible<ClippingNode>().size(), 2u);
    session.tap(kBack);
    session.untilScreen("Preparation");
}

TEST_F(SecondStepTest, AFriendWhoIsAlsoTheOpponentKeepsAPictureOnThePanel) {
    // Shared by both edits, which run later when the answers arrive. The helpers' answer has to
    // come first, since the opponent is given the id that it leaves here.
    auto twin = std::make_shared<std::string>();
    session.wiretap().editNext("friends_help_list", [twin](Json::Value& answer) {
        answer["list"].resize(1);
        *twin = answer["list"][0]["facebookID"].asString();
    });
    session.wiretap().editNext("get_opponent",
                               [twin](Json::Value& answer) { answer["opponent"]["facebookID"] = *twin; });
    open();
    ASSERT_FALSE(twin->empty());
    EXPECT_EQ(drive::visible<ClippingNode>().size(), 1u);
    session.tap(kOk);
    session.untilScreen("Gameplay");
    EXPECT_NE(battle().getEnemyImagePath().find(*twin), std::string::npos);
}

TEST_F(SecondStepTest, ALostConnectionIsRetriedIntoTheBattle) {
    open();
    run("network down");
    session.tap(kOk);
    session.untilText("Retry");
    run("network up");
    retry();
    session.untilScreen("Gameplay");
}

// Back from the second step asks again for helpers and an opponent, and the server may go on refusing them.
TEST_F(SecondStepTest, ARefusalThatRetryCannotChangeLeavesAWayBackToTheHub) {
    for (const char* type : {"friends_help_list", "get_opponent"}) {
        SCOPED_TRACE(type);
        open();
        const std::size_t asked = requests(type).size();
        constexpr int kRetries = 2;
        // One refusal for the request made on going back and one for each retry, three in all.
        // With one fewer, the last retry would succeed and no pop-up would be left to go back
        // from.
        for (int i = 0; i <= kRetries; ++i) session.wiretap().refuseNext(type);
        session.tap(kBack);
        session.untilScreen("Preparation");
        for (int i = 0; i < kRetries; ++i) {
            retry();
            // Gives the refused retry time to bring the pop-up back, so that the next round does
            // not find the old one.
            session.wait(3);
        }
        EXPECT_EQ(requests(type).size(), asked + 1 + kRetries);
        session.untilText("Retry");
        session.tap(kBack);
        session.untilScreen("Home");
        EXPECT_FALSE(UI_Manager::getInstance()->isShowFailed());
    }
}

TEST_F(SecondStepTest, ARefusedStartLeadsBackToTheSplash) {
    open();
    run("refuse start_game");
    session.tap(kOk);
    session.untilText("Something went wrong");
    session.wait(1);
    session.tap(kNoticeOk);
    session.untilScreen("SplashScreen");
}

}  // namespace
}  // namespace qm

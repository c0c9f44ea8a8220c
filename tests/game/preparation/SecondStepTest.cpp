#include "engine/Sprite.h"
#include "game/preparation/PreparationTest.h"
#include "java/JavaHost.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

constexpr Vec2 kAddRerolls{338, 829};
constexpr Vec2 kFirstOffer{1123, 640};
constexpr Vec2 kConfirm{1074, 870};
constexpr Vec2 kNoticeOk{768, 870};

class SecondStepTest : public PreparationTest {
protected:
    void open() {
        openFirstStep();
        goToSecondStep();
    }
    void buy() {
        tapAndSettle(kFirstOffer);
        tapAndSettle(kConfirm);
    }
};

TEST_F(SecondStepTest, APurchaseThatComesToNothingReturnsToTheList) {
    open();
    tapAndSettle(kAddRerolls);

    JavaHost::setNextPurchaseOutcome(JavaHost::Outcome::Cancel);
    buy();
    EXPECT_FALSE(findSkeleton(kLoading));

    JavaHost::setNextPurchaseOutcome(JavaHost::Outcome::Fail);
    buy();
    EXPECT_TRUE(findLabel("Sorry,\nthe purchase failed."));
    tapAndSettle(kNoticeOk);
    EXPECT_FALSE(findLabel("Sorry"));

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

TEST_F(SecondStepTest, WithoutStorePricesThePlayerIsAskedToSignIn) {
    serverLink().setUserCountry("");
    open();
    tapAndSettle(kAddRerolls);
    tapAndSettle(kFirstOffer);
    EXPECT_TRUE(findLabel("sign in"));
    tapAndSettle(kNoticeOk);
    EXPECT_FALSE(findLabel("sign in"));
    EXPECT_TRUE(findLabel("Rerolls"));
}

TEST_F(SecondStepTest, PicturesThatCannotBeHadDoNotKeepTheGateClosed) {
    session.wiretap().editNext("friends_help_list", [](Json::Value& answer) {
        answer["list"].resize(2);
        answer["list"][0]["facebookID"] = "../../elsewhere";
        answer["list"][1]["facebookID"] = "not-yet-downloaded";
    });
    openFirstStep();
    run("network down");
    goToSecondStep();
    EXPECT_EQ(drive::visible<ClippingNode>().size(), 2u);
    session.tap(kBack);
    session.untilScreen("Preparation");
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

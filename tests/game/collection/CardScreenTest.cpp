/*
 * Plays the card screen as a player would, by taps, swipes and driver scripts, while the wiretap
 * edits, refuses or fails the server's answers. A card comes either from buy(), whose answer
 * drawNext() can set, or from a queue handed to open(); slicePack() then opens the pack and
 * sendCardAway() dismisses the card. An answer has to be edited before the request that it is
 * meant for. The checks read the skeletons and labels on screen, the cached documents, the
 * requests made and the counters in Settings.
 */
#include "battle/CardViews.h"
#include "core/Navigator.h"
#include "core/Settings.h"
#include "game/GameTest.h"
#include "net/PelkoComm.h"
#include "screens/collection/Card_UI.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// Of the seasoned player's heroes.
constexpr int kHeroAtLevel8 = 5;
constexpr int kHeroAtTopLevel = 6;
constexpr int kHeroNotHeld = 9;
// Also the line between the kinds of card: the last test takes an id below it for a hero.
constexpr int kMagic = 504;

constexpr const char* kPack = "ui_draw/draw_fx/UI_draw";
constexpr const char* kLevelBanner = "ui_draw/levelup_fx/lvup";
constexpr const char* kRewardPopUp = "ui_alert/alert-big-C";
constexpr Vec2 kMiddle{768, 1024};

class CardScreenTest : public GameTest {
protected:
    void SetUp() override { startAtHub(); }

    // The queue holds card ids, then quantities, paired by position: {{5, 9}, {9, 1}} shows hero 5
    // at 9, then hero 9 at 1. With the empty default the screen opens as a shop, where buy()
    // works.
    void open(const std::string& fromScene = "", CardQueue queue = {}) {
        navigator().showCards(false, fromScene, std::move(queue));
        session.untilScreen("Card_UI");
        session.wait(0.5);
    }
    // Throws instead of asserting: a fatal assertion would leave just this helper, and the test
    // would go on with the wrong screen.
    void untilSkeleton(const char* path) {
        if (!session.waitFor([&] { return findSkeleton(path) != nullptr; }, 20)) throw drive::Failure(path);
    }
    // Reads the whole document, changes one currency and puts it back, so that the player's other
    // data stay as they were.
    void setBalance(const char* currency, int amount) {
        Json::Value player = serverLink().getPlayerDataValue();
        player["player"][currency] = amount;
        serverLink().setPlayerDataValue(player);
    }
    void buy(int pack) {
        session.tap("ui_draw/card", "_images/ui/btn-cardPrize", pack);
        run("wait 0.3\ntap ui/btn-ok _images/ui/btn-orange-R\nwait 0.5");
    }
    // The quantity is the level reached, not the number of levels gained: 9 for a hero at level 8
    // raises it by one. The rest of the answer, its hero list included, stays the server's own.
    // The lambda copies its values because it runs after this method has returned.
    void drawNext(const std::string& request, int id, int quantity) {
        session.wiretap().editNext(request, [=](Json::Value& answer) {
            answer["card"]["cardID"] = id;
            answer["card"]["qty"] = quantity;
        });
    }
    // With a swipe that stops well short of the line's end.
    void slicePack() {
        untilSkeleton(kPack);
        session.wait(0.6);
        session.drag({518, 1500}, {518, 1300});
        // Returns as soon as the card is up, so a test can still read the old level before the
        // count has moved on.
        untilSkeleton("ui_card/card-detail");
    }
    // `after` is how long the card stands before the tap. The default does for a card without a
    // level-up; one that counts up needs 4 to 6, as an earlier tap does not dismiss it.
    void sendCardAway(double after = 1.2) {
        session.wait(after);
        session.tap(kMiddle);
        session.wait(0.8);
    }
    void openRedeemTab() {
        run("tap ui_draw/card-tab base 2");
        untilSkeleton("ui_redeem/card-redeem-units-base");
    }
    void redeemFirstOffer() {
        run("tap ui_redeem/card-redeem-units-base _images/ui/redeem-price\nwait 0.4");
        // Questions and messages share this pop-up and differ in their buttons: btn-orange2
        // agrees, btn-white declines, and btn-orange closes a message.
        run("tap ui_alert/alert-small _images/ui/btn-orange2");
    }
    // Leaves the posts failing and the purchase unanswered; a test that wants the answer has to
    // call healPosts() and retry.
    void buyWhilePostsFailAndGoHome() {
        open();
        session.wiretap().failPosts(drive::Wiretap::kBatchPath, 500);
        buy(1);
        session.untilText("Retry");
        session.tap("ui/btn-back", "_images/ui/btn-white-L");
        session.untilScreen("Home");
    }
    void closeMessage() { run("wait 0.4\ntap ui_alert/alert-small _images/ui/btn-orange\nwait 0.2"); }

    static CharacterCard& heroCard() { return *drive::visible<CharacterCard>().at(0); }
    // The level comes first, then the skill values, so comparing two of these lists compares a
    // card on screen with a fresh one built for a known level.
    static std::vector<std::string> numbersOn(const CharacterCard& card) {
        std::vector<std::string> texts{card.levelLabel->text()};
        for (const Label* label : card.skillDetailLabels()) texts.push_back(label->text());
        return texts;
    }
};

TEST_F(CardScreenTest, ANewHeroIsShownAsItIsAndOneDrawnAgainCountsUpFromItsPreviousLevel) {
    open();
    drawNext("buy_card_pack", kHeroNotHeld, 1);
    buy(1);
    slicePack();
    EXPECT_FALSE(findSkeleton(kLevelBanner));
    EXPECT_EQ(heroCard().levelLabel->text(), "1");
    sendCardAway();

    drawNext("buy_card_pack", kHeroAtLevel8, 9);
    buy(1);
    slicePack();
    EXPECT_EQ(numbersOn(heroCard()), numbersOn(*createHeroCard(kHeroAtLevel8, 8)));
    sendCardAway();  // Too early: the count is still running.
    session.wait(4);
    EXPECT_EQ(numbersOn(heroCard()), numbersOn(*createHeroCard(kHeroAtLevel8, 9)));
    EXPECT_EQ(visibleSkeletons("ui_card/card-detail").size(), 1u);  // The pack opens once, whatever else completes.
    sendCardAway();
    // Two packs at 100 coins: 20000 - 2 * 100 = 19800.
    EXPECT_TRUE(findLabel("19800"));
    EXPECT_EQ(Settings::getInt("cardPackAny"), 2);
    EXPECT_EQ(Settings::getInt("cardPack1"), 2);
}

TEST_F(CardScreenTest, AHeroWhoseSkillsDoNotGrowStillFinishesItsLevelUp) {
    // Without a skill value to count up, the level-up has to end by itself; if the screen waited
    // for the skills, the card would not leave and Home would not come.
    Json::Value skills = serverLink().getSkillDataValue();
    for (Json::Value& skill : skills["list"]) skill["isValue"] = false;
    serverLink().setSkillDataValue(skills);
    open("Home", {{kHeroAtLevel8}, {9}});
    slicePack();
    EXPECT_TRUE(findSkeleton(kLevelBanner));
    sendCardAway(4);
    session.untilScreen("Home");
}

// Refreshes that another screen asked for, or that come without a hero list, are not the screen's business.
TEST_F(CardScreenTest, AnswersThatItDidNotAwaitOrThatLackTheListChangeNothing) {
    open();
    // The draw succeeds but brings no hero list, and the refresh of the magic cards is refused.
    // The cached hero list must outlive both, or the heroes would be gone from the other screens.
    session.wiretap().editNext("buy_card_pack", [](Json::Value& answer) {
        answer.removeMember("list");
        answer["card"]["cardID"] = kMagic;
        answer["card"]["qty"] = 1;
    });
    run("refuse player_magic");
    buy(1);
    slicePack();
    EXPECT_GT(cached(Document::PlayerHero)["list"].size(), 0);
    sendCardAway();

    session.wait(2);
    // No purchase is under way now, so these answers must not bring up a message, a loading sign,
    // a pack or a reward.
    serverLink().getPlayerHero();
    serverLink().getOwnHeroData();
    serverLink().getOwnPlayerHeroData();
    serverLink().getRedeemList();
    serverLink().getPlayerMagic();
    session.wait(3);
    EXPECT_FALSE(screen<Card_UI>().isShowMsgBox());
    EXPECT_FALSE(screen<Card_UI>().isShowLoading());
    EXPECT_FALSE(findSkeleton(kPack));
    EXPECT_FALSE(findSkeleton(kRewardPopUp));
}

TEST_F(CardScreenTest, AQueueShowsEachCardOnItsOwnTermsAndGoesHome) {
    // One card of each kind: a level-up from 8 to 9, a new hero, two copies of a magic card, and a
    // hero already at the top level of 11, whose 12 shows as 11 and brings the reward.
    open("Home", {{kHeroAtLevel8, kHeroNotHeld, kMagic, kHeroAtTopLevel}, {9, 1, 2, 12}});
    slicePack();
    EXPECT_TRUE(findSkeleton(kLevelBanner));
    sendCardAway(6);

    slicePack();
    EXPECT_FALSE(findSkeleton(kLevelBanner));
    sendCardAway();

    slicePack();
    EXPECT_TRUE(findSkeleton("ui_draw/draw_fx/vfx_x2"));
    sendCardAway();

    slicePack();
    EXPECT_EQ(heroCard().levelLabel->text(), "11");
    sendCardAway();  // The reward comes first.
    untilSkeleton(kRewardPopUp);
    run("autoplay");
    EXPECT_EQ(screenClass(), "Home");
    // Cards from a queue count as opened packs too, one for each of the four.
    EXPECT_EQ(Settings::getInt("cardPackAny"), 4);
}

// The hint to tap comes once a tap would send the card away, and stays off the reward pop-up.
TEST_F(CardScreenTest, TheCardSaysHowItLeavesOnceItMay) {
    constexpr const char* kHint = "Tap to continue";
    open("Home", {{kHeroAtLevel8, kHeroAtTopLevel}, {9, 12}});
    slicePack();
    EXPECT_FALSE(findLabel(kHint));  // The level is still counting up.
    session.wait(6);
    EXPECT_TRUE(findLabel(kHint));
    // No further wait: the hint is up, so a tap must work at once.
    sendCardAway(0);
    EXPECT_FALSE(findLabel(kHint));

    slicePack();
    untilSkeleton(kRewardPopUp);
    EXPECT_FALSE(findLabel(kHint));
    // The card is still there under the reward, and the hint returns once the reward is closed.
    run("wait 0.5\ntap ui_alert/alert-big-C _images/ui/btn-orange\nwait 0.5");
    EXPECT_TRUE(findLabel(kHint));
    sendCardAway(0);
    session.untilScreen("Home");
}

TEST_F(CardScreenTest, ASecondCopyInAQueueStartsFromTheFirstAndBeyondTheTopBringsTheReward) {
    // Hero 5 goes from 8 to 10, then from 10 to 11. The third copy finds it at 11 already, so
    // there is no banner and the reward follows.
    open("Home", {{kHeroAtLevel8, kHeroAtLevel8, kHeroAtLevel8}, {10, 11, 11}});
    slicePack();
    sendCardAway(6);
    slicePack();
    EXPECT_TRUE(findSkeleton(kLevelBanner));
    // Had the second card started from the level held before the queue, this would read 8.
    EXPECT_EQ(heroCard().levelLabel->text(), "10");
    sendCardAway(6);
    slicePack();
    EXPECT_FALSE(findSkeleton(kLevelBanner));
    sendCardAway();
    untilSkeleton(kRewardPopUp);
}

TEST_F(CardScreenTest, AQueueEndsOnTheScreenThatItsOriginNames) {
    // Credit needs both story 22 and a reward that is not empty. The first row lacks the reward
    // and the second the story, so both end on Story; the third has both.
    const struct {
        const char* fromScene;
        const char* lastBattle;
        const char* next;
    } cases[] = {
        {"Story", R"({"storyID": 22, "storyReward": {}})", "Story"},
        {"Story", R"({"storyID": 21, "storyReward": {"key": 1}})", "Story"},
        {"Story", R"({"storyID": 22, "storyReward": {"key": 1}})", "Credit"},
        {"TreasureWin", "{}", "Treasure"},
    };
    for (const auto& [fromScene, lastBattle, next] : cases) {
        serverLink().setFinishGameValue(*parseJson(lastBattle));
        open(fromScene, {{kMagic}, {1}});
        run("autoplay");
        EXPECT_EQ(screenClass(), next) << lastBattle;
    }
}

TEST_F(CardScreenTest, AQueueSurvivesALostConnectionAndARefusedRefresh) {
    // The refresh meets a dead network first and, after the tap on the pop-up's button, a refusal.
    // The queue carries its own cards, so it must still play to its end.
    run("wait 3\nnetwork down\nrefuse own_player_hero");
    open("Home", {{kHeroNotHeld}, {1}});
    untilSkeleton("ui_alert/connecting");
    run("network up\ntap ui_alert/connecting _images/ui/btn-green");
    slicePack();
    sendCardAway();
    EXPECT_EQ(screenClass(), "Home");
}

TEST_F(CardScreenTest, ARefusedPurchaseSaysSoAndLeavesTheShopUsable) {
    open();
    run("refuse buy_card_pack\nrefuse redeem_hero");
    buy(2);
    session.untilText("Something went wrong");
    closeMessage();
    // The balance is untouched, as a refused purchase costs nothing.
    EXPECT_TRUE(findLabel("20000"));

    openRedeemTab();
    redeemFirstOffer();
    session.untilText("Something went wrong");
    closeMessage();
    run("autoplay");
    EXPECT_EQ(screenClass(), "Home");
}

TEST_F(CardScreenTest, ThePriceItselfIsEnoughAndOneLessLeadsToTheStore) {
    // Exactly the price of pack 1, which must be enough.
    setBalance("coin", 100);
    open();
    drawNext("buy_card_pack", kMagic, 1);
    buy(1);
    slicePack();
    sendCardAway();

    setBalance("gem", 74);
    buy(3);
    EXPECT_TRUE(findLabel("Not enough gems"));
    // The one request is that of the first purchase: too low a balance is noticed before the
    // server is asked.
    EXPECT_EQ(requests("buy_card_pack").size(), 1u);
    closeMessage();
    EXPECT_EQ(screenClass(), "Shop");
}

TEST_F(CardScreenTest, ShortHoldsDoNotAddUpToAPreview) {
    open();
    openRedeemTab();
    // Two holds of 0.35 make 0.7 together, more than the single 0.6 that opens the preview below.
    // Each counts as a tap instead and brings the question, which is declined before the next
    // round.
    for (int attempt = 0; attempt < 2; ++attempt) {
        run("hold 570 1400 0.35\nwait 0.4");
        ASSERT_FALSE(findSkeleton("ui_card/card-detail"));
        run("tap ui_alert/alert-small _images/ui/btn-white");
    }
    run("hold 570 1400 0.6");
    EXPECT_EQ(heroCard().levelLabel->text(), "11");
    EXPECT_FALSE(findLabel("Spend"));
}

TEST_F(CardScreenTest, AGentleScrollNeitherPreviewsNorOffersAHero) {
    open();
    openRedeemTab();
    // The slower drag outlasts the hold that opens a preview, so it is the movement that must rule
    // the preview out; the quicker one must not pass for a tap.
    for (const double seconds : {0.4, 1.5}) {
        session.drag({570, 720}, {570, 1020}, seconds);
        session.wait(2);
        EXPECT_FALSE(findSkeleton("ui_card/card-detail")) << seconds;
        ASSERT_FALSE(findLabel("Spend")) << seconds;
    }
}

TEST_F(CardScreenTest, ALongRedeemListIsShownWholeAndATopLevelHeroPaysItsReward) {
    Json::Value offers;
    for (int i = 0; i < 101; ++i) offers["list"][i] = serverLink().getRedeemListValue()["list"][0];
    serverLink().setRedeemListValue(offers);
    open();
    openRedeemTab();
    EXPECT_EQ(visibleSkeletons("ui_redeem/card-redeem-units-base").size(), 101u);

    // The hero is at 11 already, so redeeming it leads straight to the reward, with no card shown.
    drawNext("redeem_hero", kHeroAtTopLevel, 11);
    redeemFirstOffer();
    untilSkeleton(kRewardPopUp);
    EXPECT_FALSE(findSkeleton("ui_card/card-detail"));
}

TEST_F(CardScreenTest, TheTutorialSellsOnlyItsOwnPackAndAsksNothingOfTheServer) {
    navigator().showCards(true);
    run("until text Every pack holds\nwait 1\ntap 768 1024\nwait 0.5");
    // A pack other than the tutorial's, the redeem tab and Back are tried in turn; none may
    // answer, or the player could leave the lesson halfway.
    run("tap ui_draw/card _images/ui/btn-cardPrize 1\ntap ui_draw/card-tab base 2");
    run("tap ui/btn-back _images/ui/btn-white-L\nwait 1");
    EXPECT_FALSE(findSkeleton("ui/btn-ok"));
    EXPECT_TRUE(findLabel("636"));

    run("autoplay");
    EXPECT_EQ(screenClass(), "HomeForTutorial");
    EXPECT_TRUE(requests("buy_card_pack").empty());
    EXPECT_EQ(Settings::getInt("cardPackAny"), 0);
}

TEST_F(CardScreenTest, BackLeadsHomeFromUnderThePopUpOfAFailingPurchase) {
    buyWhilePostsFailAndGoHome();
}

// Bought while every post fails and left from under the pop-up: once the server heals, the hero's new level is in the
// lists that the other screens read, and the next draw of that hero counts up from it.
TEST_F(CardScreenTest, APackAnsweredAfterLeavingReachesTheCardLevels) {
    buyWhilePostsFailAndGoHome();
    session.wiretap().healPosts(drive::Wiretap::kBatchPath);
    ASSERT_TRUE(retryUntilAnswered("buy_card_pack"));
    session.wait(3);

    // The draw is the server's own here, so hero and level are read from its answer instead of
    // being set by drawNext().
    const int hero = cached(Document::CardPack)["card"]["cardID"].asInt();
    const int level = cached(Document::CardPack)["card"]["qty"].asInt();
    ASSERT_LT(hero, kMagic) << "the seed draws a hero";
    EXPECT_EQ(cached(Document::PlayerHero)["list"].find("cardID", hero)["qty"].asInt(), level);
    EXPECT_EQ(cached(Document::OwnPlayerHero)["list"].find("cardID", hero)["qty"].asInt(), level);

    open();
    drawNext("buy_card_pack", hero, level + 1);
    buy(1);
    slicePack();
    // The new card starts at the level won by the late answer; a stale list would make it start
    // lower.
    EXPECT_EQ(numbersOn(heroCard()), numbersOn(*createHeroCard(hero, level)));
}

}  // namespace
}  // namespace qm

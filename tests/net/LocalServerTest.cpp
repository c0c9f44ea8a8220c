// The link and the Java part against the real local server.
#include "net/FacebookInterface_android.h"
#include "net/LinkTest.h"
#include "net/PaymentInterface_android.h"
#include "server/GameServer.h"

namespace qm {
namespace {

using Payment = PaymentInterface_android;

constexpr char kDigest[] = "5f4dcc3b5aa765d61d8327deb882cf99";

class LocalServerTest : public LinkTest {
protected:
    // Port 0 makes the system pick a free port, so the address is known only once the server is
    // built; as a member it is built before this body runs.
    LocalServerTest() { Config::useServer(server.address()); }

    // A failed ASSERT leaves only this function, not the test that called it. The codes must match
    // exactly, so nothing else may be waiting to be announced.
    void createAccount() {
        link.user_login("marshwalker", kDigest, false);
        ASSERT_EQ(wait(3), Codes{EVENT_USER_LOGIN});
        ASSERT_TRUE(cached(Document::UserLogin).succeeded());
    }
    // Asks the server afresh, which adds a request to the record and would use up an answer to
    // lose. A test that counts either must set them after this call.
    int balance(const char* currency) {
        link.getPlayerData();
        EXPECT_EQ(wait(3), Codes{EVENT_PLAYER_DATA});
        return cached(Document::PlayerData)["player"][currency].asInt();
    }

    // These two stand before the server because its filter uses them: members are destroyed in
    // reverse order, so the server goes first.
    int answersToLose = 0;
    std::vector<Json::Value> requests;
    server::GameServer server{{
        .catalogueFolder = CATALOGUE_FOLDER,
        .port = 0,
        .payloadKey = Config::payloadKey(),
        .passwordRounds = 10,
        .filter =
            [this](const std::string&, const Json::Value& request, const std::function<Json::Value()>& answer) {
                requests.push_back(request);
                // The request is carried out before its answer is dropped, so the account changes
                // although the link hears nothing. With answersToLose at 1, the first answer is
                // lost and the second gets through.
                const Json::Value result = answer();
                return answersToLose-- > 0 ? Json::Value() : result;
            },
    }};
    PelkoComm& link = serverLink();
};

TEST_F(LocalServerTest, RegisterNameAndLogInAgainWithoutLoggingASecret) {
    const std::string name = "Quill";
    link.check_app_ver(1);
    EXPECT_EQ(wait(3), Codes{EVENT_APP_VER});
    createAccount();
    link.setPlayerName(name);
    EXPECT_EQ(wait(3), Codes{EVENT_PLAYER_NAME});
    EXPECT_EQ(Settings::getString("playerName"), name);

    Settings::setString("token", "");
    Settings::setString("playerName", "");
    link.user_login("marshwalker", std::string(32, '0'), true);
    EXPECT_EQ(wait(3), Codes{EVENT_USER_EXISTING_LOGIN});
    // The refused login was announced with the same code as a good one; the token, still empty,
    // tells them apart.
    EXPECT_EQ(Settings::getString("token"), "");
    link.user_login("marshwalker", kDigest, true);
    EXPECT_EQ(wait(3), Codes{EVENT_USER_EXISTING_LOGIN});
    EXPECT_EQ(Settings::getString("playerName"), name);

    link.getTextData();
    link.getPlayerData();
    Payment::purchase60Gem();
    EXPECT_EQ(wait(3), (Codes{EVENT_TEXT_DATA, EVENT_PLAYER_DATA, EVENT_ADD_MONEY, EVENT_PURCHASE_DONE}));
    EXPECT_EQ(cached(Document::PlayerData)["player"]["name"].asString(), name);
    EXPECT_THAT(log, testing::HasSubstr("purchaseDiamond60Callback"));
    // The last request is the purchase, so its receipt is the one looked for. An empty text would
    // be found in any log, so a missing token or receipt fails here too.
    for (const std::string& secret : {Settings::getString("token"), std::string(kDigest), std::string("orderId"),
                                      requests.back()["signtureReceipt"].asString()}) {
        EXPECT_THAT(log, testing::Not(testing::HasSubstr(secret)));
    }
}

TEST_F(LocalServerTest, TheSocialIdentityLogsIn) {
    FacebookInterface_android::FacebookLogin(true);
    link.fb_login(FacebookInterface_android::getAndroidFacebookToken(), false);
    EXPECT_EQ(wait(3), Codes{EVENT_FB_LOGIN});
    EXPECT_TRUE(cached(Document::FbLogin).succeeded());
    EXPECT_NE(Settings::getString("token"), "");
}

TEST_F(LocalServerTest, EveryPackIsCreditedOnceThoughItsFirstAnswerIsLost) {
    const struct {
        void (*purchase)();
        const char* currency;
        int amount;
        EVENT_TYPE answer;
    } packs[] = {
        {Payment::purchase60Gem, "gem", 60, EVENT_ADD_MONEY},
        {Payment::purchase120Gem, "gem", 120, EVENT_ADD_MONEY},
        {Payment::purchase250Gem, "gem", 250, EVENT_ADD_MONEY},
        {Payment::purchase1000Gem, "gem", 1000, EVENT_ADD_MONEY},
        {Payment::purchase1500Coin, "coin", 1500, EVENT_ADD_COIN},
        {Payment::purchase6300Coin, "coin", 6300, EVENT_ADD_COIN},
        {Payment::purchase14500Coin, "coin", 14500, EVENT_ADD_COIN},
        {Payment::purchase35000Coin, "coin", 35000, EVENT_ADD_COIN},
        {Payment::purchase30Key, "key", 30, EVENT_ADD_KEY},
        {Payment::purchase30Reroll, "reRoll", 30, EVENT_ADD_REROLL},
    };
    createAccount();
    for (const auto& pack : packs) {
        const int before = balance(pack.currency);
        requests.clear();
        // Set after the balance was read, as that request would otherwise lose its answer instead
        // of the purchase.
        answersToLose = 1;
        pack.purchase();
        EXPECT_EQ(wait(5), (Codes{pack.answer, EVENT_PURCHASE_DONE}));
        // The purchase goes out twice and is credited once: 60 gems raise the balance by 60, not
        // by 120.
        EXPECT_EQ(requests.size(), 2u);
        EXPECT_EQ(balance(pack.currency) - before, pack.amount) << pack.currency;
    }
}

TEST_F(LocalServerTest, AnUnknownTokenSendsThePlayerBackToTheTitle) {
    Settings::setString("token", "forgotten");
    Settings::setFlag("isLoginFacebook", true);
    link.getPlayerData();
    // An unknown token brings no code at all. It shows in the visit to the title, the emptied
    // token and the request gone from the queue.
    EXPECT_EQ(wait(3), Codes{});
    EXPECT_EQ(screens.titleVisits, 1);
    EXPECT_FALSE(link.isPending("player_data"));
    EXPECT_EQ(Settings::getString("token"), "");
    EXPECT_FALSE(Settings::getFlag("isLoginFacebook"));
}

}  // namespace
}  // namespace qm

/*
 * Tests what lies between client and game: the cipher, malformed bodies, batches, tokens, repeated
 * requests, the seed, the filter, the port and the pictures. Most tests go through ask() and look
 * at the answer. Bad bodies go through postRaw(), which leaves the HTTP status visible, and the
 * silent client needs a bare socket to stop halfway. Tests that change `options` call restart() to
 * apply them.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "server/ServerFixture.h"

namespace server {
namespace {

using Wire = ServerFixture;

TEST(Cipher, ReadsThePublishedGcmVectorAndNothingAltered) {
    const PayloadKey zeroKey(std::string(32, '0'));
    std::string wire = "AAAAAAAAAAAAAAAAA4jazmC2o5LzKMK5cbL-eKtuR9Qs7BO99TpnshJXvd8";
    EXPECT_EQ(zeroKey.decipher(wire), std::string(16, '\0'));
    wire[20] ^= 1;
    EXPECT_FALSE(zeroKey.decipher(wire));
    EXPECT_THROW(PayloadKey("too short"), std::runtime_error);
}

TEST(Cipher, KeepsAnyTextAndNeverRepeatsItself) {
    const PayloadKey key(kDevelopmentPayloadKey);
    for (const std::string text : {"", "a", "ab", "骰子 🎲"}) EXPECT_EQ(key.decipher(key.encipher(text)), text);
    // GCM needs a fresh nonce for each message under one key, so equal texts must differ on the
    // wire.
    EXPECT_NE(key.encipher("same"), key.encipher("same"));
}

TEST_F(Wire, BadBodiesAreTurnedAwayAndTheServerGoesOn) {
    const auto form = [&](const std::string& text) { return "data=" + key.encipher(text); };
    // The sizes matter: 50,000 brackets are within the body limit and fail as JSON, 300,000 bytes
    // exceed it, and 20,000 spaces inside a valid array still pass. One server takes the cases in
    // turn, so the final 200 also shows that it kept working.
    const std::tuple<const char*, std::string, int> cases[] = {
        {"/api/batch", "", 400},
        {"/api/batch", "data=%%%", 400},
        {"/api/batch", "data=" + PayloadKey(std::string(32, '1')).encipher("[]"), 400},
        {"/api/batch", form("not JSON"), 400},
        {"/api/batch", form("{}"), 400},
        {"/api/batch", form(std::string(50'000, '[')), 400},
        {"/api/batch", std::string(300'000, 'x'), 413},
        {"/api/userlogin", form("[]"), 400},
        {"/api/guestlogin", form("{}"), 404},
        {"/api/batch", form("[" + std::string(20'000, ' ') + "]"), 200},
    };
    for (const auto& [path, body, status] : cases) EXPECT_EQ(postRaw(path, body).status, status) << body.substr(0, 40);
}

TEST_F(Wire, EachElementOfABatchGetsItsOwnAnswer) {
    join("ANN");
    Json::Value batch = json(R"([7, {'id': [], 'type': 'player_data'}, {'id': 'a', 'type': 'no_such_thing'},
        {'id': 'b', 'type': 'buy_card_pack', 'poolID': '1'}, {'id': 'c', 'type': 'mail_count'}])");
    // Starts at 1 because element 0 is the number 7, which cannot hold a member. The next three
    // fail for reasons of their own: an array as id, an unknown type, and text where poolID needs
    // a number.
    for (Json::ArrayIndex i = 1; i < batch.size(); ++i) batch[i]["token"] = token;
    const Json::Value answers = post("batch", batch);
    ASSERT_EQ(answers.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(answers[i]["state"], "fail") << i;
    EXPECT_EQ(answers[4]["state"], "success");
    EXPECT_EQ(answers[4]["id"], "c");
    EXPECT_EQ(answers[4]["type"], "mail_count");
}

TEST_F(Wire, ThePlaceholderTokenGetsTheTablesAndNoMore) {
    token = "Quillmarsh";
    for (const char* type : {"hero_data", "hero_effect_data", "magic_data", "magic_effect_data", "skill_data",
                             "text_data", "shop_content", "get_card_pack_cost", "daily_quest", "card_maxLv_reward",
                             "player_LvUp_Reward", "weekly_reward", "is_weekly_ranking"}) {
        EXPECT_EQ(outcome(type), "success") << type;
    }
    EXPECT_EQ(must("treasure_value")["winTreasureCount"], 2);
    const Json::Value refusal = ask("player_data");
    EXPECT_EQ(refusal["state"], "fail");
    // The placeholder token is refused without a `cmd`, while an unknown token is answered with
    // DO_LOGIN.
    EXPECT_FALSE(refusal.isMember("cmd"));

    token = "made up";
    EXPECT_EQ(ask("hero_data")["cmd"], "DO_LOGIN");
}

TEST_F(Wire, ARepeatedRequestGetsItsFirstAnswerEvenAfterARestart) {
    join("ANN", {.holdings = {{"coin", 150}}});
    const Json::Value purchase = json("{'id': 'once', 'poolID': 1}");
    const Json::Value tooDear = json("{'id': 'twice', 'poolID': 1}");
    const Json::Value first = must("buy_card_pack", purchase);
    // The purchase left 150 - 100 = 50 coins, and the mails then add 300. After the restart this
    // request is still refused although 350 coins would pay for it, and the repeated purchase
    // costs nothing.
    EXPECT_EQ(outcome("buy_card_pack", tooDear), "not enough coin");
    const Json::Value query = json("{'id': 'thrice'}");
    const Json::Value mailsBefore = must("mail_list", query);
    must("collect_all_mail");
    restart();
    EXPECT_EQ(ask("buy_card_pack", purchase), first);
    EXPECT_EQ(ask("mail_list", query), mailsBefore);
    EXPECT_EQ(outcome("buy_card_pack", tooDear), "not enough coin");
    EXPECT_EQ(held("coin"), 350);

    // Ids are kept apart by player: the same one from BOB makes a purchase of his own.
    join("BOB", {.holdings = {{"coin", 100}}});
    EXPECT_EQ(must("buy_card_pack", purchase)["player"]["name"], "BOB");
}

TEST_F(Wire, TheSameSeedPlaysTheSameGame) {
    // Each restart then begins with an empty database, so ANN can join again.
    options.databaseFile = ":memory:";
    const auto firstBattle = [&](std::uint64_t seed) {
        options.seed = seed;
        restart();
        join("ANN");
        Json::Value answer = startBattle();
        // The request counter runs on across restarts, so the ids would make equal battles differ.
        answer.removeMember("id");
        return answer;
    };
    EXPECT_EQ(firstBattle(5), firstBattle(5));
    EXPECT_NE(firstBattle(5)["dice"], firstBattle(6)["dice"]);
}

TEST_F(Wire, AFilterCanAnswerInTheServersPlaceOrLoseItsAnswer) {
    options.filter = [](const std::string& type, const Json::Value&, const auto& answer) {
        // Without a call to answer() the purchase is not carried out. Collecting the mails is, and
        // just its answer is lost: 100 + 300 = 400 coins.
        if (type == "buy_card_pack") return json("{'state': 'fail'}");
        const Json::Value real = answer();
        return type == "collect_all_mail" ? Json::Value() : real;
    };
    restart();
    join("ANN", {.holdings = {{"coin", 100}}});
    EXPECT_EQ(ask("buy_card_pack", json("{'id': 'x', 'poolID': 1}")),
              json("{'id': 'x', 'type': 'buy_card_pack', 'state': 'fail'}"));
    EXPECT_TRUE(ask("collect_all_mail").isNull());
    EXPECT_EQ(held("coin"), 400);
}

TEST_F(Wire, ATakenPortIsNamed) {
    options.port = gameServer->port();
    EXPECT_THAT([&] { GameServer second(options); },
                testing::ThrowsMessage<PortTaken>(testing::HasSubstr(std::to_string(options.port))));
    // `options.port` still names the first server's port, which restart() frees before it opens it
    // again.
    restart();
    EXPECT_EQ(get("/placeholder.png").status, 200);
}

// Were the server to wait for the silent client, it would time the request out and answer it.
TEST_F(Wire, StoppingHangsUpOnAClientThatFellSilent) {
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{AF_INET, htons(gameServer->port()), {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Five of the announced 100 bytes, so the server is left waiting for the rest of the body.
    const std::string half = "POST /api/batch HTTP/1.1\r\nContent-Length: 100\r\n\r\ndata=";
    ASSERT_GT(write(client, half.data(), half.size()), 0);
    EXPECT_EQ(get("/placeholder.png").status, 200);
    gameServer.reset();
    char answer[64];
    // 0 means an orderly close and -1 a reset connection; a positive count would be an answer.
    EXPECT_LE(read(client, answer, sizeof answer), 0);
    close(client);
}

TEST_F(Wire, PicturesDifferByUser) {
    const HttpReply picture = get("/picture/100000000000001/picture?type=square");
    EXPECT_EQ(picture.contentType, "image/png");
    EXPECT_THAT(picture.body, testing::StartsWith("\x89PNG"));
    EXPECT_EQ(picture.body, get("/picture/100000000000001/picture?type=square").body);
    EXPECT_NE(picture.body, get("/picture/200000000000001/picture?type=square").body);
    EXPECT_THAT(get("/placeholder.png").body, testing::StartsWith("\x89PNG"));
    EXPECT_EQ(get("/picture/picture").status, 404);
}

}  // namespace
}  // namespace server

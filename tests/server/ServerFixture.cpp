/*
 * Runs a real server in a temporary folder and speaks its enciphered protocol for the tests. A
 * request goes from must(), outcome() or held() through ask(), which puts it in a batch of one, to
 * post(), which enciphers it and deciphers the answer. `token` decides who is asking, and join()
 * replaces it. A change to `options` takes effect with the next restart().
 */
#include "server/ServerFixture.h"

#include <httplib.h>

#include <filesystem>

namespace server {
namespace {

HttpReply replyOf(const httplib::Result& result) {
    // Status 0 stands for no HTTP reply at all, such as a refused connection.
    if (!result) return {.status = 0};
    return {result->status, result->body, result->get_header_value("Content-Type")};
}

}  // namespace

Json::Value json(std::string text) {
    std::ranges::replace(text, '\'', '"');
    return parseJson(text).value();
}

Json::Value find(const Json::Value& list, const char* member, const Json::Value& value) {
    for (const Json::Value& element : list) {
        // JsonCpp compares the type as well, so the number 8 does not match the string "8".
        if (element[member] == value) return element;
    }
    return {};
}

ServerFixture::ServerFixture() : folder(testing::TempDir() + "quillmarsh-server-" + randomHex(8)) {
    std::filesystem::create_directory(folder);
    // Port 0 lets the system choose a free one, so the address has to be asked of the server after
    // a start.
    options = {.databaseFile = folder + "/server.db",
               .catalogueFolder = CATALOGUE_FOLDER,
               .port = 0,
               .seed = 1,
               .clock = [this] { return now.load(); },
               .passwordRounds = 10};
    restart();
}

ServerFixture::~ServerFixture() {
    gameServer.reset();
    std::filesystem::remove_all(folder);
}

void ServerFixture::restart() {
    // The old server has to go first: it holds the database file and, where `options.port` is
    // fixed, the port that the new one opens.
    gameServer.reset();
    gameServer = std::make_unique<GameServer>(options);
}

HttpReply ServerFixture::get(const std::string& path) {
    return replyOf(httplib::Client(gameServer->address()).Get(path));
}

HttpReply ServerFixture::postRaw(const std::string& path, const std::string& body) {
    httplib::Client client(gameServer->address());
    client.set_tcp_nodelay(true);
    client.set_read_timeout(60);
    return replyOf(client.Post(path, body, "application/x-www-form-urlencoded"));
}

Json::Value ServerFixture::post(const std::string& endpoint, const Json::Value& request) {
    const HttpReply reply = postRaw("/api/" + endpoint, "data=" + key.encipher(request.toStyledString()));
    if (reply.status != 200) throw std::runtime_error("HTTP status " + std::to_string(reply.status));
    return parseJson(key.decipher(parseJson(reply.body).value()["message"].asString()).value()).value();
}

Json::Value ServerFixture::ask(const std::string& type, Json::Value request) {
    // The counter runs on across restart(), so these ids do not recur within a test. A recurring
    // id would get the earlier answer back.
    if (!request.isMember("id")) request["id"] = "request " + std::to_string(++requestCount);
    request["type"] = type;
    request["token"] = token;
    Json::Value batch;
    batch.append(request);
    return post("batch", batch).get(0u, {});
}

Json::Value ServerFixture::must(const std::string& type, Json::Value request) {
    const Json::Value answer = ask(type, std::move(request));
    if (answer["state"] != "success") throw std::runtime_error("refused: " + jsonText(answer));
    return answer;
}

std::string ServerFixture::outcome(const std::string& type, Json::Value request) {
    const Json::Value answer = ask(type, std::move(request));
    return answer[answer["state"] == "fail" ? "message" : "state"].asString();
}

std::string ServerFixture::join(const std::string& name, AccountSetup setup) {
    setup.userName = setup.playerName = name;
    setup.passwordDigest = "digest";
    return token = gameServer->createAccount(setup);
}

int ServerFixture::held(const std::string& item) {
    // atoi() gives 0 for a currency's name, which leads on to the player's data. "8" is looked up
    // among the heroes and "502" among the magic cards; a card that the list lacks counts as 0.
    if (const int card = std::atoi(item.c_str())) {
        return find(must(card > 500 ? "player_magic" : "player_hero")["list"], "cardID", card)["qty"].asInt();
    }
    return player()[item == "reroll" ? "reRoll" : item == "swipe" ? "swipePoint" : item].asInt();
}

Json::Value ServerFixture::startBattle(const std::vector<int>& team, const std::vector<int>& magic) {
    return must("start_game", object({{"team", toJson(team)}, {"magicList", toJson(magic)}, {"storyID", 0}}));
}

Json::Value ServerFixture::result(bool won, int stage, int kills, int damage, int heal) {
    return object({{"isWin", won},
                   {"isDuel", stage == 0},
                   {"storyID", stage},
                   {"kill", kills},
                   {"damage", damage},
                   {"heal", heal},
                   {"score", 0}});
}

Json::Value ServerFixture::fight(bool won, int stage, int kills, int damage, int heal) {
    startBattle();
    return must("finish_game", result(won, stage, kills, damage, heal));
}

}  // namespace server

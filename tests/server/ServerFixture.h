// A real server on a free port and a clock that the test moves, with a client that talks to it as the game does.
#pragma once

#include <gtest/gtest.h>
#include <json/writer.h>

#include <atomic>

#include "server/GameServer.h"
#include "server/support/Calendar.h"
#include "server/support/Crypto.h"
#include "server/support/HttpListener.h"
#include "server/support/Records.h"

// GoogleTest would print a JSON value as a container, which shows nothing of a number or a string.
namespace Json {
inline void PrintTo(const Value& value, std::ostream* stream) {
    *stream << server::jsonText(value);
}
}  // namespace Json

namespace server {

// Parses JSON in which ' stands for ".
Json::Value json(std::string text);

// The first element whose `member` has that value, or null.
Json::Value find(const Json::Value& list, const char* member, const Json::Value& value);

template <class T>
T as(const Json::Value& json) {
    T value{};
    fromJson(json, value);
    return value;
}

class ServerFixture : public testing::Test {
protected:
    static constexpr Time kWednesdayNoon = 1'800'446'400;  // 20 January 2027

    ServerFixture();
    ~ServerFixture() override;

    void restart();  // with `options` as they are now

    HttpReply get(const std::string& path);
    HttpReply postRaw(const std::string& path, const std::string& body);
    Json::Value post(const std::string& endpoint, const Json::Value& request);

    // As the player who has `token`. A request gets a new id unless it has one.
    Json::Value ask(const std::string& type, Json::Value request = {});
    // The same, for a request that has to succeed.
    Json::Value must(const std::string& type, Json::Value request = {});
    // The refusal's message, or "success".
    std::string outcome(const std::string& type, Json::Value request = {});

    // Makes an account and plays on as it.
    std::string join(const std::string& name, AccountSetup setup = {});
    Json::Value player() { return must("player_data")["player"]; }
    int held(const std::string& item);

    Json::Value startBattle(const std::vector<int>& team = {6, 5, 1, 4, 26}, const std::vector<int>& magic = {501, 502});
    static Json::Value result(bool won, int stage, int kills = 0, int damage = 0, int heal = 0);
    Json::Value fight(bool won, int stage = 0, int kills = 0, int damage = 0, int heal = 0);

    std::string folder;
    std::atomic<Time> now = kWednesdayNoon;
    Options options;
    const PayloadKey key{kDevelopmentPayloadKey};
    std::unique_ptr<GameServer> gameServer;
    std::string token;

private:
    int requestCount = 0;
};

}  // namespace server

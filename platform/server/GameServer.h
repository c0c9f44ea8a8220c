// The local game server: it keeps the players in a database and answers the game's requests over HTTP on 127.0.0.1.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace server {

inline constexpr int kDefaultPort = 8888;
inline constexpr char kDevelopmentPayloadKey[] = "5175696c6c6d617273682d6c6f63616c";

// Stands between each request and the rules. `type` is a batched request's "type" or an account endpoint's name
// ("userlogin", "appVersion", ...). `answer` carries the request out and gives the server's answer; a filter that does
// not call it changes no state. The result is sent, with the request's "id" and "type" put in where the filter has not
// set its own; a null value sends nothing for that request. Runs on a server thread, for one request at a time.
using AnswerFilter = std::function<Json::Value(const std::string& type, const Json::Value& request,
                                               const std::function<Json::Value()>& answer)>;

// Where a post to `path` is sent instead, with a 307 and before anything is carried out; empty serves it here.
// Runs on a server thread.
using PostRedirect = std::function<std::string(const std::string& path)>;

// The HTTP error status that a post to `path` gets instead, before anything is carried out; 0 serves it. Runs on a
// server thread, after the redirect.
using PostFailure = std::function<int(const std::string& path)>;

struct Options {
    std::string databaseFile = ":memory:";
    std::string catalogueFolder;
    int port = kDefaultPort;  // 0 takes any free one
    std::string payloadKey = kDevelopmentPayloadKey;
    std::optional<std::uint64_t> seed;    // of dice, draws and prizes; tokens and salts are always truly random
    std::function<std::int64_t()> clock;  // seconds since the epoch, called on server threads; empty: the system's
    int passwordRounds = 200'000;
    double minimumAppVersion = 0;  // older apps are told to update
    AnswerFilter filter;
    PostRedirect redirect;
    PostFailure failure;
};

// An account made without the game's screens. What is not given is as for a newly registered player.
struct AccountSetup {
    std::string userName;
    std::string passwordDigest;  // as the game sends it
    std::string playerName;
    std::map<std::string, int> holdings;  // "coin", "gem", "key", "reroll", "swipe" or a card id, and how many are held
    int experience = 0;
    int stagesCleared = 0;
    int extraFriends = 0;  // made-up players, beyond those that everyone starts with
    struct Gift {
        std::string item;
        int quantity = 1;
    };
    std::vector<Gift> mails;
};

struct PortTaken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class GameServer {
public:
    // Serves from its own threads until it is destroyed. Throws PortTaken, or std::runtime_error for a bad key,
    // catalogue or database; what() is fit to show to the player.
    explicit GameServer(Options options);
    ~GameServer();

    int port() const;
    std::string address() const;  // "http://127.0.0.1:PORT"

    // Returns the new account's login token. Throws when a name is taken or an item unknown.
    std::string createAccount(const AccountSetup& setup);

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace server

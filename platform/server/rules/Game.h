// The game behind the wire: it finds the rule for a request and runs it as one transaction. Not thread-safe.
#pragma once

#include "server/rules/Accounts.h"

namespace server {

class Game {
public:
    Game(const Options& options, const PayloadKey& key);

    static bool isAccountEndpoint(const std::string& name);

    // Both take any JSON, and give an answer with "state".
    Json::Value answerAccountRequest(const std::string& endpoint, const Json::Value& request);
    Json::Value answerCommand(const Json::Value& request);

    std::string createAccount(const AccountSetup& setup);

private:
    World world();
    Json::Value answerPlayer(Player& player, const std::string& type, const Request& request);

    const Options& options;
    const PayloadKey& key;
    const Catalogue catalogue;
    PlayerStore store;
    Random random;
};

}  // namespace server

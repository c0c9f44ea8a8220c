// The database's tables: players, their logins and tokens, the answers they were given and the receipts they used.
#pragma once

#include "server/storage/Database.h"
#include "server/storage/Player.h"

namespace server {

// Lower ids belong to the made-up players, who are not stored.
inline constexpr int kFirstRealPlayerId = 1001;

struct Login {
    int playerId = 0;
    std::string salt;
    int rounds = 0;
    std::string stretchedPassword;
    std::string requestId;  // of the registration
};

class PlayerStore {
public:
    explicit PlayerStore(const std::string& file);

    Database::Transaction transaction() { return Database::Transaction(database); }

    int nextPlayerId();
    void save(const Player& player);
    std::optional<Player> withId(int id);
    std::optional<Player> withName(const std::string& name);
    std::optional<Player> withFriendCode(const std::string& code);
    std::optional<Player> withSocialId(const std::string& socialId);
    std::vector<Player> namedPlayers();

    void addLogin(const std::string& userName, const Login& login);
    std::optional<Login> loginOf(const std::string& userName);

    // Only the token's hash is kept.
    std::string issueToken(int playerId);
    std::optional<Player> withToken(const std::string& token);

    void rememberAnswer(int playerId, const std::string& request, const Json::Value& answer, Time now);
    std::optional<Json::Value> earlierAnswer(int playerId, const std::string& request);

    // False when the order has been used before, by anyone.
    bool useOrder(const std::string& orderId);

private:
    std::optional<Player> first(const char* query, const Database::Parameter& parameter);

    Database database;
};

}  // namespace server

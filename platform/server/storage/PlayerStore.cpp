#include "server/storage/PlayerStore.h"

#include "server/support/Crypto.h"

namespace server {
namespace {

constexpr int kTokenBytes = 24;
constexpr Time kAnswersKeptFor = kWeek;

// A player is one JSON document; the other columns repeat what players are looked up by.
constexpr char kSchema[] = R"(
    BEGIN;
    CREATE TABLE IF NOT EXISTS players (
        id INTEGER PRIMARY KEY, name TEXT UNIQUE COLLATE NOCASE, friend_code TEXT UNIQUE, social_id TEXT UNIQUE,
        document TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS logins (
        user_name TEXT PRIMARY KEY COLLATE NOCASE, player INTEGER, salt TEXT, rounds INTEGER, password TEXT,
        request TEXT);
    CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, player INTEGER);
    CREATE TABLE IF NOT EXISTS answers (
        player INTEGER, request TEXT, time INTEGER, answer TEXT, PRIMARY KEY (player, request));
    CREATE INDEX IF NOT EXISTS answers_by_age ON answers (time);
    CREATE TABLE IF NOT EXISTS orders (id TEXT PRIMARY KEY);
    COMMIT;
)";

Player playerFrom(const Database::Row& row) {
    const std::optional<Json::Value> document = parseJson(row.front());
    if (!document) throw std::runtime_error("A player's record in the database is damaged.");
    Player player;
    fromJson(*document, player);
    return player;
}

}  // namespace

PlayerStore::PlayerStore(const std::string& file) : database(file) {
    database.runScript(kSchema);
}

int PlayerStore::nextPlayerId() {
    return std::stoi(database.run("SELECT coalesce(max(id) + 1, ?) FROM players", {kFirstRealPlayerId})[0][0]);
}

void PlayerStore::save(const Player& player) {
    database.run(R"(INSERT INTO players VALUES (?1, nullif(?2, ''), ?3, nullif(?4, ''), ?5)
                    ON CONFLICT (id) DO UPDATE SET name = nullif(?2, ''), social_id = nullif(?4, ''), document = ?5)",
                 {player.id, player.name, player.friendCode, player.socialId, jsonText(toJson(player))});
}

std::optional<Player> PlayerStore::first(const char* query, const Database::Parameter& parameter) {
    const std::vector<Database::Row> rows = database.run(query, {parameter});
    if (rows.empty()) return std::nullopt;
    return playerFrom(rows.front());
}

std::optional<Player> PlayerStore::withId(int id) {
    return first("SELECT document FROM players WHERE id = ?", id);
}

std::optional<Player> PlayerStore::withName(const std::string& name) {
    return first("SELECT document FROM players WHERE name = ?", name);
}

std::optional<Player> PlayerStore::withFriendCode(const std::string& code) {
    return first("SELECT document FROM players WHERE friend_code = ?", code);
}

std::optional<Player> PlayerStore::withSocialId(const std::string& socialId) {
    return first("SELECT document FROM players WHERE social_id = ?", socialId);
}

std::vector<Player> PlayerStore::namedPlayers() {
    std::vector<Player> players;
    for (const auto& row : database.run("SELECT document FROM players WHERE name IS NOT NULL ORDER BY id")) {
        players.push_back(playerFrom(row));
    }
    return players;
}

void PlayerStore::addLogin(const std::string& userName, const Login& login) {
    database.run("INSERT INTO logins VALUES (?, ?, ?, ?, ?, ?)",
                 {userName, login.playerId, login.salt, login.rounds, login.stretchedPassword, login.requestId});
}

std::optional<Login> PlayerStore::loginOf(const std::string& userName) {
    const auto rows =
        database.run("SELECT player, salt, rounds, password, request FROM logins WHERE user_name = ?", {userName});
    if (rows.empty()) return std::nullopt;
    const Database::Row& row = rows.front();
    return Login{std::stoi(row[0]), row[1], std::stoi(row[2]), row[3], row[4]};
}

std::string PlayerStore::issueToken(int playerId) {
    std::string token = randomHex(kTokenBytes);
    database.run("INSERT INTO tokens VALUES (?, ?)", {sha256Hex(token), playerId});
    return token;
}

std::optional<Player> PlayerStore::withToken(const std::string& token) {
    return first("SELECT document FROM players JOIN tokens ON player = id WHERE hash = ?", sha256Hex(token));
}

void PlayerStore::rememberAnswer(int playerId, const std::string& request, const Json::Value& answer, Time now) {
    database.run("DELETE FROM answers WHERE time < ?", {now - kAnswersKeptFor});
    database.run("INSERT INTO answers VALUES (?, ?, ?, ?)", {playerId, request, now, jsonText(answer)});
}

std::optional<Json::Value> PlayerStore::earlierAnswer(int playerId, const std::string& request) {
    const auto rows = database.run("SELECT answer FROM answers WHERE player = ? AND request = ?", {playerId, request});
    return rows.empty() ? std::nullopt : parseJson(rows[0][0]);
}

bool PlayerStore::useOrder(const std::string& orderId) {
    return !database.run("INSERT OR IGNORE INTO orders VALUES (?) RETURNING id", {orderId}).empty();
}

}  // namespace server

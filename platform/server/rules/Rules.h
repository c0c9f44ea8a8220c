// What the rules of all topics work with, and what they ask of each other.
#pragma once

#include <algorithm>
#include <stdexcept>

#include "server/rules/Catalogue.h"
#include "server/storage/PlayerStore.h"
#include "server/support/Crypto.h"
#include "server/support/Random.h"

namespace server {

// Ends a request with "fail" and this message, and undoes whatever it had changed.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void require(bool condition, const char* message) {
    if (!condition) throw Refusal(message);
}

template <class T>
bool contains(const std::vector<T>& list, const T& element) {
    return std::ranges::find(list, element) != list.end();
}

// A request's members. One that is missing or of another type is refused.
class Request {
public:
    explicit Request(const Json::Value& json) : json(json) {}

    int integer(const char* name) const;
    double number(const char* name) const;
    bool flag(const char* name) const;
    std::string text(const char* name) const;
    std::vector<int> integers(const char* name) const;

private:
    const Json::Value& member(const char* name, bool (Json::Value::*hasType)() const) const;

    const Json::Value& json;
};

// Everything but the player, at the moment of one request.
struct World {
    const Catalogue& catalogue;
    const Economy& economy;
    PlayerStore& store;
    Random& random;
    const PayloadKey& key;
    Time now;

    // Real and made-up players alike.
    std::optional<Player> findPlayer(int id) const;
    std::vector<Player> everyoneBut(const Player& player) const;
};

// One request of a logged-in player, who is saved afterwards unless it is refused.
struct Call : World {
    Player& player;
    Request request;
};

// Inventory.cpp
void grant(const World& world, Player& player, const Prize& prize);
void grant(const World& world, Player& player, const Amounts& amounts);
void spend(Call& call, const Prize& price);
void gainExperience(Call& call, int experience);
Amounts levelUpReward(const Economy& economy, int level);
bool isLocked(const Hero& hero, const Player& player);
Prize drawPrize(Call& call, const PrizeTable& table);

// Documents.cpp
Json::Value playerDocument(const World& world, const Player& player);
Json::Value profileOf(const Player& player);  // what other players see

// Story.cpp
bool isStageReady(const World& world, const Player& player, int stageNumber);
void requireReadyStage(const Call& call, int stageNumber);
Json::Value winStage(Call& call, int stageNumber);  // returns the reward

// Hub.cpp
void countForQuests(Player& player, const char* counter, int count = 1);
void countCardForQuests(Player& player, int pack);

// Mail.cpp
enum MailText {
    kRankingMail = 91006,
    kWelcomeMail = 95401,
    kKeyMail = 95402,
    kStageHeroMail = 95403,
    kDragonMail = 95404,
    kGiftMail = 95405,
};
void deliver(const World& world, Player& player, Mail mail);

// Ranking.cpp
void mailRankingRewards(const World& world, Player& player);

}  // namespace server

#include "server/rules/MadeUpPlayers.h"

#include <algorithm>

#include "server/support/Random.h"

namespace server {
namespace {

constexpr int kTopLevel = 40;
constexpr int kFriendCodeBase = 1'000'000;
constexpr std::int64_t kSocialIdBase = 200'000'000'000'000;

// Some of the cards of `stars` stars or one fewer.
template <class Card>
std::vector<int> someCards(const std::vector<Card>& cards, int stars, std::size_t count, Random& random) {
    std::vector<int> ids;
    for (const Card& card : cards) {
        if (card.stars == stars || card.stars == stars - 1) ids.push_back(card.id);
    }
    random.shuffle(ids);
    ids.resize(std::min(count, ids.size()));
    return ids;
}

}  // namespace

Player makeUpPlayer(const Catalogue& catalogue, int id, int count, const std::string& name) {
    const auto scaled = [&](int top) { return 1 + (id - 1) * top / count; };
    Random random(id);
    Player player{.id = id, .name = name, .experience = experienceForLevel(scaled(kTopLevel))};
    player.friendCode = "QM" + std::to_string(kFriendCodeBase + id).substr(1);
    if (id % 3 != 0) player.socialId = std::to_string(kSocialIdBase + id);
    player.team = someCards(catalogue.heroes, scaled(5), kTeamSize, random);
    player.magic = someCards(catalogue.magic, scaled(4), kMagicSlots, random);
    for (const int hero : player.team) player.cards[hero] = scaled(kMaxHeroLevel - 1) + random.between(0, 1);
    return player;
}

Tally madeUpTally(const Player& player, int week, Time now) {
    Random random(static_cast<std::uint64_t>(week) << 32 | player.id);
    const int level = player.level();
    const int battlesAWeek = level * random.between(30, 130) / 100;
    const Time elapsed = std::clamp<Time>(now - startOfWeek(week), 0, kWeek);

    Tally tally{.battles = 1 + static_cast<int>(battlesAWeek * elapsed / kWeek)};
    tally.wins = tally.battles * random.between(40, 100) / 100;
    tally.kills = tally.battles * random.between(20, 120) / 100;
    tally.damage = tally.battles * (random.between(30, 70) + 4 * level);
    tally.heal = tally.battles * (random.between(0, 20) + level);
    tally.score = tally.battles * random.between(15, 25) + tally.wins * 80;
    return tally;
}

}  // namespace server

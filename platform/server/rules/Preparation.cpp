// Before a battle: the team, the helpers on offer and the opponent for a duel.
#include <set>

#include "server/rules/Commands.h"

namespace server {
namespace {

constexpr std::size_t kHelperCount = 3;
constexpr std::size_t kMatchCount = 6;

int teamHealth(const Catalogue& catalogue, const Player& player) {
    int health = 0;
    for (const int hero : player.team) health += catalogue.hero(hero).healthAt(player.held(hero));
    return health;
}

// The few players whose teams are closest in strength to the caller's, in random order.
std::vector<Player> evenMatches(Call& call) {
    const int ownHealth = teamHealth(call.catalogue, call.player);
    std::multimap<int, Player> byGap;
    for (Player& other : call.everyoneBut(call.player)) {
        const int gap = std::abs(teamHealth(call.catalogue, other) - ownHealth);
        byGap.emplace(gap, std::move(other));
    }
    std::vector<Player> matches;
    for (auto& [gap, other] : byGap) {
        if (matches.size() < kMatchCount) matches.push_back(std::move(other));
    }
    call.random.shuffle(matches);
    return matches;
}

std::vector<int> checkedTeam(const Call& call) {
    const std::vector<int> team = call.request.integers("team");
    require(team.size() == kTeamSize && std::set(team.begin(), team.end()).size() == kTeamSize, "bad team");
    for (const int hero : team) require(call.catalogue.findHero(hero) && call.player.held(hero) > 0, "hero not owned");
    return team;
}

// The game learns that a card has run out only when it opens a chest, so such a card is replaced and not refused.
std::vector<int> checkedMagic(const Call& call) {
    std::vector<int> magic = call.request.integers("magicList");
    require(magic.size() <= kMagicSlots, "bad magicList");
    const std::vector<int> unlimited = call.catalogue.unlimitedMagic();
    std::map<int, int> taken;
    for (int& card : magic) {
        if (contains(unlimited, card)) continue;
        require(call.catalogue.findMagic(card) && call.player.cards.contains(card), "magic not owned");
        if (++taken[card] <= call.player.held(card)) continue;
        const auto spare = std::ranges::find_if(unlimited, [&](int id) { return !contains(magic, id); });
        require(spare != unlimited.end(), "magic not owned");
        card = *spare;
    }
    return magic;
}

}  // namespace

// Friends come first; strangers fill the places that are left.
Json::Value helperList(Call& call) {
    std::vector<int> ids = call.player.friends;
    call.random.shuffle(ids);
    for (const Player& stranger : evenMatches(call)) {
        if (!contains(ids, stranger.id)) ids.push_back(stranger.id);
    }
    ids.resize(std::min(ids.size(), kHelperCount));
    return object({{"list", arrayOf(ids, [&](int id) { return profileOf(call.findPlayer(id).value()); })},
                   {"isFreeReroll", false}});
}

Json::Value findOpponent(Call& call) {
    return object({{"opponent", profileOf(evenMatches(call).at(0))}});
}

Json::Value chooseTeam(Call& call) {
    call.player.team = checkedTeam(call);
    call.player.magic = checkedMagic(call);
    return {};
}

}  // namespace server

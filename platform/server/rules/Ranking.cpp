// The week's events: its ranking, the rewards for it and the hub's banners.
#include <ctime>

#include "server/rules/Commands.h"
#include "server/rules/MadeUpPlayers.h"

namespace server {
namespace {

constexpr std::size_t kPlacesShown = 100;
constexpr int kWeeksKept = 8;  // for ranking those who come back late for their reward

const std::map<std::string, int Tally::*> kMeasures = {{"Damage", &Tally::damage},
                                                       {"Heal", &Tally::heal},
                                                       {"Kill", &Tally::kills},
                                                       {"Win", &Tally::wins},
                                                       {"Score", &Tally::score}};

struct Standing {
    Player player;
    Tally tally;
};

template <class T>
const T& ofTheWeek(const std::vector<T>& cycle, int week) {
    return cycle.at(week % cycle.size());
}

Tally tallyOf(const World& world, const Player& player, int week) {
    if (player.id < kFirstRealPlayerId) return madeUpTally(player, week, world.now);
    const auto found = player.weeks.find(week);
    return found == player.weeks.end() ? Tally{} : found->second;
}

// Best first. The score settles a tie, and then the older account.
std::vector<Standing> standings(const World& world, const Player& player, int week) {
    std::vector<Standing> table{{player, tallyOf(world, player, week)}};
    for (Player& other : world.everyoneBut(player)) {
        const Tally tally = tallyOf(world, other, week);
        table.push_back({std::move(other), tally});
    }
    const auto measure = kMeasures.at(ofTheWeek(world.catalogue.events.rankings, week));
    std::ranges::sort(table, {}, [&](const Standing& each) {
        return std::tuple(-(each.tally.*measure), -each.tally.score, each.player.id);
    });
    return table;
}

int rankIn(const std::vector<Standing>& table, const Player& player) {
    const auto own = std::ranges::find(table, player.id, [](const Standing& each) { return each.player.id; });
    return static_cast<int>(own - table.begin()) + 1;
}

Json::Value rankingEntry(const World& world, const std::vector<Standing>& table, int rank) {
    const Standing& standing = table[rank - 1];
    Json::Value entry = profileOf(standing.player);
    entry["rank"] = rank;
    entry["heroName"] = world.catalogue.hero(standing.player.team.front()).name;
    for (const auto& [name, measure] : kMeasures) entry["weekly" + name] = standing.tally.*measure;
    return entry;
}

int featuredHero(const World& world, int week) {
    return ofTheWeek(world.catalogue.events.featuredHeroes, week);
}

void mailRewardsOfWeek(const World& world, Player& player, int week) {
    const int rank = rankIn(standings(world, player, week), player);
    for (const RankingTier& tier : world.catalogue.events.rankingTiers) {
        if (rank < tier.first || rank > tier.last) continue;
        Amounts prizes = tier.amounts;
        if (tier.featuredHero) prizes[std::to_string(featuredHero(world, week))] = 1;
        if (tier.magic) prizes[std::to_string(tier.magic)] = 1;
        for (const auto& [item, quantity] : prizes) {
            deliver(world, player, {.text = kRankingMail, .gift = {item, quantity}, .rank = rank});
        }
    }
}

std::string lastDayOf(int week) {
    const std::time_t lastSecond = startOfWeek(week + 1) - 1;
    std::tm date{};
    gmtime_r(&lastSecond, &date);
    char text[32];
    return {text, std::strftime(text, sizeof text, "%Y-%m-%d", &date)};
}

}  // namespace

// For each finished week in which the player fought, once.
void mailRankingRewards(const World& world, Player& player) {
    const int thisWeek = weekOf(world.now);
    for (const auto& [week, tally] : player.weeks) {
        if (week <= player.rewardedUpToWeek || week >= thisWeek) continue;
        mailRewardsOfWeek(world, player, week);
        player.rewardedUpToWeek = week;
    }
    std::erase_if(player.weeks, [&](const auto& entry) { return entry.first < thisWeek - kWeeksKept; });
}

Json::Value currentEvents(const World& world) {
    const int week = weekOf(world.now);
    Json::Value answer =
        object({{"sortBy", ofTheWeek(world.catalogue.events.rankings, week)}, {"endDate", lastDayOf(week)}});
    for (const auto& [event, addresses] : world.catalogue.events.pages) answer[event]["value"] = addresses;
    answer["heroEvent"]["value"]["heroID"] = featuredHero(world, week);
    return answer;
}

Json::Value rankingRewards(const World& world) {
    return object({{"list", arrayOf(world.catalogue.events.rankingTiers, [&](const RankingTier& tier) {
                        Json::Value prizes = toJson(tier.amounts);
                        if (tier.featuredHero) prizes["hero"] = featuredHero(world, weekOf(world.now));
                        if (tier.magic) prizes["magic"] = tier.magic;
                        return object({{"rankStart", tier.first}, {"rankEnd", tier.last}, {"prizes", prizes}});
                    })}});
}

Json::Value weeklyRanking(Call& call) {
    const int week = weekOf(call.now);
    const std::vector<Standing> table = standings(call, call.player, week);
    Json::Value answer = object({{"sortBy", ofTheWeek(call.catalogue.events.rankings, week)},
                                 {"player", rankingEntry(call, table, rankIn(table, call.player))}});
    for (std::size_t rank = 1; rank <= std::min(table.size(), kPlacesShown); ++rank) {
        answer["rankingList"].append(rankingEntry(call, table, static_cast<int>(rank)));
    }
    return answer;
}

}  // namespace server

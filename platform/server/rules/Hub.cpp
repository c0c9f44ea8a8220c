// What the hub offers: daily quests, new keys and the visitors' prizes.
#include "server/rules/Commands.h"

namespace server {
namespace {

constexpr std::size_t kVisitorCount = 2;

// They are the same for everyone, because the game asks for them before it has an account.
std::vector<Quest> questsOfTheDay(const World& world) {
    std::vector<Quest> quests;
    for (const auto& row : world.catalogue.events.quests) quests.push_back(row.at(dayOf(world.now) % row.size()));
    return quests;
}

Json::Value questEntry(const Quest& quest) {
    return object({{"questID", quest.id},
                   {"detailID", quest.text},
                   {"quest", object({{quest.counter.c_str(), quest.target}})},
                   {"reward", object({{quest.reward.item.c_str(), quest.reward.quantity}})}});
}

// The server does not see the dice being played, so for the summons it takes the word of anyone who has fought today.
bool isDone(const Quest& quest, Player& player) {
    std::map<std::string, int>& counters = player.today.counters;
    if (quest.counter == "summon") return counters["startGame"] > 0;
    return counters[quest.counter] >= quest.target;
}

Json::Value offeredPrizes(const Player& player) {
    return object({{"npcPrize", arrayOf(player.visitorPrizes, [](const Prize& prize) {
                        return object({{"item", prize.item}, {"qty", prize.quantity}});
                    })}});
}

}  // namespace

void countForQuests(Player& player, const char* counter, int count) {
    player.today.counters[counter] += count;
}

// The game counts a card that was won like one that was bought.
void countCardForQuests(Player& player, int pack) {
    countForQuests(player, "cardPackAny");
    if (pack == 1) countForQuests(player, "cardPack1");
}

Json::Value dailyQuests(const World& world) {
    return object({{"reminder", dayOf(world.now) * kDay}, {"quests", arrayOf(questsOfTheDay(world), questEntry)}});
}

Json::Value collectQuest(Call& call) {
    const std::vector<Quest> quests = questsOfTheDay(call);
    const auto quest = std::ranges::find(quests, call.request.integer("questID"), &Quest::id);
    Today& today = call.player.today;
    require(quest != quests.end(), "no such quest today");
    require(!contains(today.questsCollected, quest->id), "quest already collected");
    require(isDone(*quest, call.player), "quest not done");
    today.questsCollected.push_back(quest->id);
    grant(call, call.player, quest->reward);
    return {};
}

Json::Value refillKeys(Call& call) {
    Player& player = call.player;
    const Time period = call.economy.keyRefillMinutes * kMinute;
    const Time refills = std::max<Time>(0, (call.now - player.lastKeyTime) / period);
    const Time missing = std::max(0, call.economy.maxKeys - player.balance(kKey));
    player.wallet[kKey] += static_cast<int>(std::min(missing, refills * call.economy.keysPerRefill));
    player.lastKeyTime += refills * period;
    return {};
}

// A prize stays on offer until it is collected: the hub may still be showing an older list.
Json::Value visitorPrizes(Call& call) {
    Player& player = call.player;
    if (call.now >= player.nextVisitors && player.visitorPrizes.size() < kVisitorCount) {
        while (player.visitorPrizes.size() < kVisitorCount) {
            player.visitorPrizes.push_back(drawPrize(call, call.economy.visitorPrizes));
        }
        player.nextVisitors = call.now + call.economy.visitorMinutes * kMinute;
    }
    return offeredPrizes(player);
}

Json::Value collectVisitorPrize(Call& call) {
    std::vector<Prize>& offered = call.player.visitorPrizes;
    const Prize prize{call.request.text("item"), call.request.integer("qty")};
    const auto found = std::ranges::find(offered, prize);
    require(found != offered.end(), "prize not offered");
    offered.erase(found);
    grant(call, call.player, prize);
    return offeredPrizes(call.player);
}

}  // namespace server

// The player's documents, which the game caches and every screen reads.
#include "server/rules/Commands.h"

namespace server {
namespace {

constexpr int kUnlimited = -1;

Json::Value cardRecord(int id, int quantity) {
    return object({{"cardID", id}, {"qty", quantity}});
}

// Stages are numbered from 1, so the loop runs up to and including the size; each ready stage adds
// 1 and the others 0.
int readyStageCount(const World& world, const Player& player) {
    int count = 0;
    for (int stage = 1; stage <= std::ssize(world.catalogue.stages); ++stage) count += isStageReady(world, player, stage);
    return count;
}

}  // namespace

// Friends see this part of a player too, through friendList, so whatever is added here is shown to
// others. The team must not be empty, because its first hero is taken as the leader.
Json::Value profileOf(const Player& player) {
    const int leader = player.team.front();
    return object({{"name", player.name},
                   {"level", player.level()},
                   {"facebookID", player.socialId},
                   {"leader", cardRecord(leader, player.held(leader))},
                   {"lastTeam", toJson(player.team)},
                   {"heroQty", arrayOf(player.team, [&](int hero) { return player.held(hero); })},
                   {"lastMagic", toJson(player.magic)}});
}

// Starts from the shared profile and adds what only the owner is sent, such as the balances and
// the friend code.
Json::Value playerDocument(const World& world, const Player& player) {
    Json::Value document = profileOf(player);
    document["playerID"] = player.id;
    document["code"] = player.friendCode;
    document["exp"] = player.experience;
    document["coin"] = player.balance(kCoin);
    document["gem"] = player.balance(kGem);
    document["key"] = player.balance(kKey);
    document["reRoll"] = player.balance(kReroll);
    document["swipePoint"] = player.balance(kSwipe);
    document["freeReRoll"] = 0;
    document["maxKey"] = world.economy.maxKeys;
    document["lastKeyTime"] = player.lastKeyTime;
    document["storyCount"] = readyStageCount(world, player);
    return document;
}

Json::Value maxLevelRewards(const World& world) {
    return object({{"rewardList", arrayOf(world.economy.maxLevelRewards, [](const auto& starsAndReward) {
                        Json::Value entry = toJson(starsAndReward.second);
                        // The stars go into the same object as the reward's items, so each list
                        // entry is flat.
                        entry["star"] = starsAndReward.first;
                        return entry;
                    })}});
}

Json::Value levelUpRewards(const World& world) {
    Json::Value answer;
    for (int level = 2; level <= kMaxPlayerLevel; ++level) {
        // append returns a reference to the element now in the list, which is why "level" lands in
        // that entry and not in a copy.
        answer["list"].append(toJson(levelUpReward(world.economy, level)))["level"] = level;
    }
    return answer;
}

// Every answer carries "player", so there is nothing to add but the keys that came while the game was closed.
Json::Value playerData(Call& call) {
    return refillKeys(call);
}

// Lists the whole catalogue, with quantity 0 for heroes the player lacks; ownHeroes leaves those
// out.
Json::Value playerHeroes(Call& call) {
    return object({{"list", arrayOf(call.catalogue.heroes, [&](const Hero& hero) {
                        Json::Value record = cardRecord(hero.id, call.player.held(hero.id));
                        record["unLockStats"] = isLocked(hero, call.player) ? 1 : 0;
                        return record;
                    })}});
}

Json::Value playerMagic(Call& call) {
    return object({{"list", arrayOf(call.catalogue.magic, [&](const MagicCard& card) {
                        return cardRecord(card.id, card.unlimited ? kUnlimited : call.player.held(card.id));
                    })}});
}

Json::Value ownHeroes(Call& call) {
    Json::Value answer;
    // The three lists are parallel: position i in each belongs to the same hero, so a hero must be
    // skipped before the first append. The number held of a hero is its level. With health 100 and
    // growth 10, level 3 gives 100 + 10 * 2 = 120.
    for (const Json::Value& entry : call.catalogue.tables.heroes) {
        const Hero& hero = call.catalogue.hero(entry["heroID"].asInt());
        const int level = call.player.held(hero.id);
        if (level == 0) continue;
        answer["charList"].append(entry);
        answer["level"].append(level);
        answer["hp"].append(hero.healthAt(level));
    }
    return answer;
}

Json::Value ownHeroLevels(Call& call) {
    Json::Value answer;
    for (const auto& [id, level] : call.player.cards) {
        // Heroes and magic share one map of cards and are told apart by id alone: 500 still counts
        // as a hero, 501 is magic.
        if (id < kFirstMagicId) answer["list"].append(cardRecord(id, level));
    }
    return answer;
}

Json::Value battleRecord(Call& call) {
    return object({{"record", toJson(call.player.record)}});
}

}  // namespace server

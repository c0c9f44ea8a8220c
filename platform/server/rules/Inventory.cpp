// How prizes are drawn, given and paid for.
#include "server/rules/Rules.h"

namespace server {
namespace {

constexpr int kMaxHolding = 99'999'999;

void add(int& holding, int quantity) {
    holding = std::min(kMaxHolding, holding + quantity);
}

// Each copy is a level; one beyond the last level turns into a reward.
void grantHero(const World& world, Player& player, const Hero& hero, int copies) {
    for (int copy = 0; copy < copies; ++copy) {
        if (player.held(hero.id) < kMaxHeroLevel) {
            ++player.cards[hero.id];
        } else {
            grant(world, player, world.economy.maxLevelRewards.at(hero.stars));
        }
    }
}

std::vector<int> cardsToDrawFrom(const Call& call, const Chance& chance) {
    std::vector<int> ids;
    if (chance.item == "teammate") ids = call.player.team;
    if (chance.item == "hero") {
        for (const Hero& hero : call.catalogue.heroes) {
            if (hero.stars == chance.stars && !isLocked(hero, call.player)) ids.push_back(hero.id);
        }
    }
    if (chance.item == "magic") {
        for (const MagicCard& card : call.catalogue.magic) {
            if (card.stars == chance.stars && !card.unlimited) ids.push_back(card.id);
        }
    }
    return ids;
}

}  // namespace

void grant(const World& world, Player& player, const Prize& prize) {
    const int cardId = prize.cardId();
    if (cardId == 0) {
        add(player.wallet[prize.item], prize.quantity);
    } else if (cardId >= kFirstMagicId) {
        add(player.cards[cardId], prize.quantity);
    } else {
        grantHero(world, player, world.catalogue.hero(cardId), prize.quantity);
    }
}

void grant(const World& world, Player& player, const Amounts& amounts) {
    for (const auto& [item, quantity] : amounts) grant(world, player, Prize{item, quantity});
}

void spend(Call& call, const Prize& price) {
    int& balance = call.player.wallet[price.item];
    if (balance < price.quantity) throw Refusal("not enough " + price.item);
    // The wait for new keys begins with the first one that is missing.
    if (price.item == kKey && balance >= call.economy.maxKeys) call.player.lastKeyTime = call.now;
    balance -= price.quantity;
}

Amounts levelUpReward(const Economy& economy, int level) {
    Amounts reward = economy.levelUpReward;
    for (const auto& [item, step] : economy.levelUpRewardPerLevel) reward[item] += step * level;
    return reward;
}

void gainExperience(Call& call, int experience) {
    Player& player = call.player;
    const int oldLevel = player.level();
    player.experience = std::min(player.experience + experience, experienceForLevel(kMaxPlayerLevel));
    for (int level = oldLevel + 1; level <= player.level(); ++level) {
        grant(call, player, levelUpReward(call.economy, level));
    }
}

bool isLocked(const Hero& hero, const Player& player) {
    return player.stagesCleared < hero.unlockedByStage && player.held(hero.id) == 0;
}

Prize drawPrize(Call& call, const PrizeTable& table) {
    const Chance& chance = call.random.pickByWeight(table);
    const int quantity = call.random.between(chance.least, chance.most);
    if (call.catalogue.knowsItem(chance.item)) return {chance.item, quantity};
    return {std::to_string(call.random.pick(cardsToDrawFrom(call, chance))), quantity};
}

}  // namespace server

// The game's content, as read from the catalogue folder. catalogue/README.md describes the files.
#pragma once

#include "server/storage/Player.h"

namespace server {

inline constexpr int kMaxHeroLevel = 11;
inline constexpr int kFirstMagicId = 501;
inline constexpr std::size_t kTeamSize = 5;
inline constexpr std::size_t kMagicSlots = 3;

using Amounts = std::map<std::string, int>;  // by item

struct Hero {
    int id = 0, stars = 1, health = 0, growth = 0;
    int unlockedByStage = 0;
    std::string name;

    int healthAt(int level) const { return health + growth * (level - 1); }
    RECORD_FIELDS(id, name, stars, health, growth, unlockedByStage)
};

struct MagicCard {
    int id = 0, stars = 1;
    bool unlimited = false;
    RECORD_FIELDS(id, stars, unlimited)
};

// One line of a table that prizes are drawn from.
struct Chance {
    int weight = 1;
    std::string item;  // a currency, "hero" or "magic" of the given stars, or "teammate"
    int stars = 0;
    int least = 1, most = 1;
    RECORD_FIELDS(weight, item, stars, least, most)
};
using PrizeTable = std::vector<Chance>;

struct Stage {
    struct Condition {
        int text = 0;
        int stagesCleared = 0, playerLevel = 0, heroesOwned = 0;
        RECORD_FIELDS(text, stagesCleared, playerLevel, heroesOwned)
    };
    int name = 0;
    std::vector<int> heroes, levels, magic;
    Prize reward;
    std::vector<Condition> conditions;
    RECORD_FIELDS(name, heroes, levels, magic, reward, conditions)
};

struct Quest {
    int id = 0, text = 0;
    std::string counter;
    int target = 1;
    Prize reward;
    RECORD_FIELDS(id, text, counter, target, reward)
};

struct Pack {
    Prize price;
    int swipePoints = 1;
    PrizeTable cards;
    RECORD_FIELDS(price, swipePoints, cards)
};

struct Shelf {
    struct Product {
        std::string id;
        int quantity = 0, price = 0;
        RECORD_FIELDS(id, quantity, price)
    };
    std::string name, item;
    std::vector<Product> products;
    RECORD_FIELDS(name, item, products)
};

// What a battle brings when it is won, or lost. The `perStage` parts are added once for each stage number.
struct Spoils {
    int experience = 0, experiencePerStage = 0, coins = 0, coinsPerStage = 0, score = 0;
    int keyPicks = 0, cardChests = 0;
    RECORD_FIELDS(experience, experiencePerStage, coins, coinsPerStage, score, keyPicks, cardChests)
};

struct RankingTier {
    int first = 0, last = 0;
    bool featuredHero = false;
    int magic = 0;
    Amounts amounts;
    RECORD_FIELDS(first, last, featuredHero, magic, amounts)
};

struct GiftCode {
    Prize gift;
    Time expires = 0;  // 0: never
    RECORD_FIELDS(gift, expires)
};

struct Economy {
    struct NewPlayer {
        Amounts holdings;
        int experience = 0;
        std::vector<int> team, friends;
        Prize welcomeGift;
        RECORD_FIELDS(holdings, experience, team, friends, welcomeGift)
    } newPlayer;
    int maxKeys = 0, keysPerRefill = 0, keyRefillMinutes = 1, maxFriends = 0, mailDays = 0;
    int visitorMinutes = 0, stageRestMinutes = 0, gemsPerChest = 0, opponentLeavesPercent = 0;
    Spoils win, loss;
    PrizeTable visitorPrizes, instantPrizes, currencyChests, cardChests;
    std::vector<Pack> packs;
    std::map<int, int> redeemPrices;        // by stars
    std::map<int, Amounts> maxLevelRewards;  // by stars
    Amounts levelUpReward, levelUpRewardPerLevel;
    Prize creditsDragonGift;
    std::map<std::string, GiftCode> giftCodes;
    std::vector<Shelf> shop;

    RECORD_FIELDS(newPlayer, maxKeys, keysPerRefill, keyRefillMinutes, maxFriends, mailDays, visitorMinutes,
                  stageRestMinutes, gemsPerChest, opponentLeavesPercent, win, loss, visitorPrizes, instantPrizes,
                  currencyChests, cardChests, packs, redeemPrices, maxLevelRewards, levelUpReward,
                  levelUpRewardPerLevel, creditsDragonGift, giftCodes, shop)
};

struct Events {
    std::vector<std::vector<Quest>> quests;  // each day takes the next quest of every row
    std::vector<std::string> rankings;       // each week takes the next of these
    std::vector<int> featuredHeroes;         // and of these
    std::vector<RankingTier> rankingTiers;
    std::string storePage;
    std::map<std::string, Json::Value> pages;
    RECORD_FIELDS(quests, rankings, featuredHeroes, rankingTiers, storePage, pages)
};

// The lists that the game downloads, in the form in which they are sent.
struct CardTables {
    Json::Value heroes, heroEffects, skills, magic, magicEffects, texts;
};

struct Catalogue {
    // Throws, naming the file at fault.
    explicit Catalogue(const std::string& folder);

    const Hero* findHero(int id) const;
    const MagicCard* findMagic(int id) const;
    const Hero& hero(int id) const;  // throws when there is none
    std::vector<int> unlimitedMagic() const;
    bool knowsItem(const std::string& item) const;

    std::vector<Hero> heroes;
    std::vector<MagicCard> magic;
    std::vector<Stage> stages;
    Economy economy;
    Events events;
    std::vector<Player> madeUpPlayers;  // ids from 1, the weakest first
    CardTables tables;
};

// Which of the four pack pictures stands for a card.
int cardPackOf(int stars);

}  // namespace server

// All that the server keeps about one player.
#pragma once

#include "server/support/Calendar.h"
#include "server/support/Records.h"

namespace server {

inline constexpr char kCoin[] = "coin";
inline constexpr char kGem[] = "gem";
inline constexpr char kKey[] = "key";
inline constexpr char kReroll[] = "reroll";
inline constexpr char kSwipe[] = "swipe";

struct Prize {
    std::string item;  // a currency, or a card id in decimal
    int quantity = 1;

    int cardId() const;  // 0 for a currency
    bool operator==(const Prize&) const = default;
    RECORD_FIELDS(item, quantity)
};

struct Mail {
    static constexpr int kFromTheGame = -1;

    int id = 0;
    int sender = kFromTheGame;
    int text = 0;
    Prize gift;
    int rank = 0;
    Time expires = 0;
    RECORD_FIELDS(id, sender, text, gift, rank, expires)
};

struct Battle {
    std::vector<int> unplayedMagic;
    std::vector<Prize> instantPrizes;
    int prizesCollected = 0;
    RECORD_FIELDS(unplayedMagic, instantPrizes, prizesCollected)
};

// What the last battle left to open.
struct Treasure {
    std::vector<Prize> chests;
    std::vector<int> opened;
    int keyPicks = 0;
    RECORD_FIELDS(chests, opened, keyPicks)
};

struct Tally {
    int battles = 0, wins = 0, kills = 0, damage = 0, heal = 0, score = 0;

    Tally& operator+=(const Tally& other);
    RECORD_FIELDS(battles, wins, kills, damage, heal, score)
};

// What starts afresh each day.
struct Today {
    int day = 0;
    std::map<std::string, int> counters;  // named as in the quests
    std::vector<int> questsCollected;
    std::vector<int> keysSentTo;
    RECORD_FIELDS(day, counters, questsCollected, keysSentTo)
};

struct Player {
    int id = 0;
    std::string name;  // empty until chosen
    std::string friendCode;
    std::string socialId;
    int experience = 0;
    std::map<std::string, int> wallet;
    Time lastKeyTime = 0;

    std::map<int, int> cards;  // a hero's level, a magic card's copies
    std::vector<int> team;     // the leader first
    std::vector<int> magic;

    int stagesCleared = 0;
    std::map<int, Time> stageRestsUntil;
    bool slewCreditsDragon = false;
    std::optional<Battle> battle;
    Treasure treasure;
    Tally record;
    std::map<int, Tally> weeks;
    int rewardedUpToWeek = 0;

    Today today;
    std::vector<Prize> visitorPrizes;
    Time nextVisitors = 0;
    std::vector<int> friends;
    std::vector<Mail> mails;
    int lastMailId = 0;
    std::vector<std::string> giftCodesUsed;

    int level() const;
    int balance(const std::string& currency) const;
    int held(int cardId) const;

    RECORD_FIELDS(id, name, friendCode, socialId, experience, wallet, lastKeyTime, cards, team, magic, stagesCleared,
                  stageRestsUntil, slewCreditsDragon, battle, treasure, record, weeks, rewardedUpToWeek, today,
                  visitorPrizes, nextVisitors, friends, mails, lastMailId, giftCodesUsed)
};

inline constexpr int kMaxPlayerLevel = 99;

// All the experience that it takes to get there from level 1.
int experienceForLevel(int level);

}  // namespace server

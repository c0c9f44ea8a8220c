#include "server/storage/Player.h"

#include <cmath>
#include <cstdlib>

namespace server {
namespace {

// The game draws its experience bar from the same formula, in single precision.
int costOfLevel(int level) {
    return static_cast<int>(std::ceil(static_cast<float>(level) * 19.944f - 28.102f));
}

}  // namespace

int Prize::cardId() const {
    return std::atoi(item.c_str());
}

Tally& Tally::operator+=(const Tally& other) {
    battles += other.battles;
    wins += other.wins;
    kills += other.kills;
    damage += other.damage;
    heal += other.heal;
    score += other.score;
    return *this;
}

int experienceForLevel(int level) {
    int total = 0;
    for (int step = 2; step <= level; ++step) total += costOfLevel(step);
    return total;
}

int Player::level() const {
    int level = 1;
    for (int left = experience; level < kMaxPlayerLevel && left >= costOfLevel(level + 1);) left -= costOfLevel(++level);
    return level;
}

int Player::balance(const std::string& currency) const {
    const auto found = wallet.find(currency);
    return found == wallet.end() ? 0 : found->second;
}

int Player::held(int cardId) const {
    const auto found = cards.find(cardId);
    return found == cards.end() ? 0 : found->second;
}

}  // namespace server

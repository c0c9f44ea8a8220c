#include "battle/Experience.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// Far beyond any player; it keeps a nonsensical level from the server from overflowing the sums.
constexpr int kHighestLevel = 10000;

}  // namespace

int Experience::costOfLevel(int level) {
    return static_cast<int>(std::ceil(static_cast<float>(level) * 19.944f - 28.102f));
}

Experience Experience::of(int total, int level) {
    Experience experience{std::max(total, 0), costOfLevel(2)};
    for (int reached = 2; reached <= std::min(level, kHighestLevel); ++reached) experience.enterLevel(reached);
    return experience;
}

void Experience::enterLevel(int level) {
    level = std::clamp(level, 2, kHighestLevel);
    expValue -= costOfLevel(level);
    expToNextLevel = costOfLevel(level + 1);
}

float Experience::fraction() const {
    return std::clamp(static_cast<float>(expValue) / static_cast<float>(expToNextLevel), 0.0f, 1.0f);
}

}  // namespace qm

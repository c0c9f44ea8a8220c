// One whole duel in which a seed decides everything: teams, cards, dice, touches and the length of each frame.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "core/JsonView.h"
#include "drive/Arena.h"
#include "soak/Rules.h"

namespace qm::soak {

struct Verdict {
    enum Kind { Sound, Stuck, Broken } kind = Sound;
    std::string reason;
};

class RandomBattle {
public:
    RandomBattle(drive::Session& session, drive::Arena& arena, std::uint64_t seed);

    Verdict play();

private:
    int between(int low, int high);
    bool chance(int percent) { return between(1, 100) <= percent; }
    std::vector<int> drawIds(JsonView list, const char* key, int count);
    LineUp drawLineUp(const char* name, int heroCount, int typicalLevel, int places);
    drive::Arena::Duel drawDuel();

    Verdict playToTheEnd();
    void runFrame();
    Vec2 pointToTouch();

    drive::Session& session_;
    drive::Arena& arena_;
    std::uint64_t seed_;
    std::mt19937_64 random_;
    Cast cast_;
    int touchesPerMinute_ = 0;
};

}  // namespace qm::soak

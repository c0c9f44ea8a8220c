// Where a battle is fought: the picture, its particles, the music and the ambience.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace qm {

struct Backdrop {
    const char* picture;
    const char* particles;
    std::vector<Vec2> emitters;  // From the centre of the window.
    const char* music;
    const char* ambience;

    static const Backdrop& ofStage(int storyId);
    // A duel has the hub's time of day; before the hub has chosen one, the hour decides.
    static const Backdrop& ofDuel(std::string_view hubBackground, int hour);
};

}  // namespace qm

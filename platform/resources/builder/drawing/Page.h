// Packs small pictures onto one page, for an atlas or a bitmap font.
#pragma once

#include "drawing/Canvas.h"

namespace art {

struct Page {
    struct Spot {
        int x = 0;
        int y = 0;
    };

    Canvas canvas;
    // The top left corner of each picture, in the order in which they were given.
    std::vector<Spot> spots;
};

Page pack(const std::vector<Canvas>& pictures);

}  // namespace art

// A text atlas: where each named picture lies on which page.
#pragma once

#include <optional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/NameMap.h"

namespace qm::skeleton {

struct AtlasPage {
    std::string file;
    Size size;  // Zero when the atlas does not say.
};

// All in pixels.
struct AtlasRegion {
    int page = 0;
    bool rotated = false;  // Stored a quarter turn anticlockwise.
    Vec2 topLeft;
    Size size;        // Trimmed and upright.
    Size untrimmed;   // Zero when nothing was trimmed.
    Vec2 trimOffset;  // From the untrimmed picture's lower left corner.
};

struct Atlas {
    std::vector<AtlasPage> pages;
    NameMap<AtlasRegion> regions;

    // Null when the text is not an atlas.
    static std::optional<Atlas> parse(std::string_view text);
};

}  // namespace qm::skeleton

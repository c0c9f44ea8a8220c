// A text atlas: where each named picture lies on which page. A damaged line costs only what it describes, and
// each problem is kept as a line of its own for the loader to log.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/NameMap.h"

namespace qm::skeleton {

struct AtlasPage {
    std::string file;
    Size size;  // As the text states it; zero when it does not say. The picture's own size is what counts.
    bool lacksPicture = false;  // There was no picture when the atlas was read, which was logged then.
};

// All in pixels.
struct AtlasRegion {
    static constexpr int kDamaged = -1;

    int page = 0;          // kDamaged: the region is known, but its place on the page is not, so it draws nothing.
    bool rotated = false;  // Stored a quarter turn anticlockwise.
    Vec2 topLeft;
    Size size;        // Trimmed and upright.
    Size untrimmed;   // Zero when nothing was trimmed.
    Vec2 trimOffset;  // From the untrimmed picture's lower left corner.

    Rect onPage() const;  // What it covers on its page.
    Size whole() const;   // Untrimmed.
};

struct Atlas {
    std::string file;  // Where it was read from, for the log.
    std::vector<AtlasPage> pages;
    NameMap<AtlasRegion> regions;
    std::vector<std::string> problems;  // One line for each.

    static Atlas parse(std::string_view text);

    // Checks the stated page sizes and the regions against the sizes of the pages' pictures, in order; a zero
    // size stands for a picture that could not be had, against which nothing is checked.
    void fitToPictures(std::span<const Size> pictures);
};

}  // namespace qm::skeleton

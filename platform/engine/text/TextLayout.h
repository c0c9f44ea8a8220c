// Breaks text into lines and finds each letter's place.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Label.h"

namespace qm::text {

class Typeface;

struct Format {
    Typeface* typeface = nullptr;
    float size = 0;
    Size box;
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    std::optional<float> lineHeight;
    float kerning = 0;
    int outline = 0;  // Widens each letter, and heightens each line, by twice this.

    bool operator==(const Format&) const = default;
};

struct PlacedLetter {
    std::size_t index = 0;
    Vec2 pen;  // On the baseline, from the label's bottom left corner.
};

struct Layout {
    Size size;
    int lineCount = 0;
    std::vector<PlacedLetter> letters;
};

Layout layOut(std::u32string_view characters, const Format& format);

}  // namespace qm::text

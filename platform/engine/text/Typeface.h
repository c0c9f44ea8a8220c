// What a label needs of a font, whether it is made of outlines or of pictures. Fonts load once and stay.
#pragma once

#include <string_view>

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace qm::text {

struct GlyphImage {
    Ref<Texture> page;  // Null when there is nothing to show.
    Rect source;        // As a quad takes it.
    Rect area;          // In points from the pen on the baseline.
};

// Sizes are in points. A bitmap font has one size and ignores the one it is given.
class Typeface {
public:
    // A missing or damaged file is logged by name and gives null.
    static Typeface* loadVector(std::string_view file);
    static Typeface* loadBitmap(std::string_view file);
    static Typeface* fallback();
    static void setFallback(Typeface* typeface);

    virtual ~Typeface() = default;

    virtual float advance(char32_t character, float size) = 0;
    virtual float pairKerning(char32_t left, char32_t right, float size) = 0;
    virtual float lineHeight(float size) const = 0;
    virtual float baselineBelowCentre(float size) const = 0;

    // With an outline width, the glyph's shape grown by that much.
    virtual GlyphImage image(char32_t character, float size, int outline, float pixelsPerPoint) = 0;
};

}  // namespace qm::text

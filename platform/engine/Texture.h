// Decoded pictures, and the cache of those that are drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace qm {

// RGBA pixels with straight alpha, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // Recognises the format by the content.
    static std::optional<Image> decode(std::string_view bytes);
    bool savePng(const std::string& path, bool withAlpha = true) const;
    Color at(int x, int y) const;
};

// A picture for drawing. It reaches the GPU when first drawn, so everything but rasterising works without one.
class Texture : public Object {
public:
    // Through the search paths and the cache. A missing or damaged file is logged by name and gives null.
    static Texture* load(std::string_view path);
    // Drops the cached pictures that nothing shows, once they outgrow the cache's budget.
    static void trimCache();

    Size size() const;  // In pixels, each of which is one design point.
};

}  // namespace qm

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

    // No picture of the game comes near these, and a phone could not hold many that did. A file whose header claims
    // more is damaged, however few its bytes: that is found before a pixel is read or any room is taken for them.
    static constexpr std::uint32_t kLongestSide = 8192;
    static constexpr std::uint64_t kMostPixels = 4096 * 2048;
    // Why a picture of that size is refused; empty when it is not.
    static std::string refusalOfSize(std::uint64_t width, std::uint64_t height);

    // Recognises the format by the content: PNG or JPEG. What the picture library says of the bytes, a fault or a
    // warning, and why a size is refused, goes into `complaint` rather than to standard error, so that its user can
    // log it with the picture's name.
    static std::optional<Image> decode(std::string_view bytes, std::string* complaint = nullptr);
    bool savePng(const std::string& path, bool withAlpha = true) const;
    Color at(int x, int y) const;
};

// A picture for drawing. It reaches the GPU when first drawn, so everything but rasterising works without one.
class Texture : public Object {
public:
    // Through the search paths and the cache. A missing or damaged file is logged by name and gives null.
    static Texture* load(std::string_view path);
    // A picture's size without keeping the picture: a parsed file that only names it must not crowd the cache. Null
    // for a missing or damaged file, which is logged once it is loaded to be shown.
    static std::optional<Size> measureFile(std::string_view path);
    // Drops the cached pictures that nothing shows, once they outgrow the cache's budget.
    static void trimCache();

    Size size() const;  // In pixels, each of which is one design point.

    // A clear square on which white shapes are painted by their coverage: a page of glyphs.
    static Texture* createCanvas(int side);
    void paint(int x, int y, int width, int height, const std::uint8_t* coverage, int pitch);
    // A rectangle of pixels as the fractions that a quad takes.
    Rect fractionOf(const Rect& pixels) const;

    Texture(int width, int height);
    ~Texture() override;

private:
    friend class Renderer;

    // What the renderer has made of it. It holds for one renderer only.
    struct Upload {
        unsigned renderer = 0;
        unsigned name = 0;  // 0 when the picture could not be decoded.
        bool opaque = false;
        int staleFrom = 0;  // The rows painted since.
        int staleTo = 0;
    };

    int width_;
    int height_;
    std::string path_;
    std::string encoded_;
    std::vector<std::uint8_t> coverage_;
    std::uint64_t lastAskedFor_ = 0;
    mutable Upload upload_;
};

}  // namespace qm

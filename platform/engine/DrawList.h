// One frame's quads and clips in tree order. Nodes fill it; the renderer sorts it by global z and draws it in batches.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/Geometry.h"

namespace qm {

class Texture;

enum class Blend { Normal, Additive };

Color tinted(Color color, Color tint);

struct Quad {
    // Bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> corners;  // In window coordinates.
    std::array<Vec2, 4> uv;       // (0, 0) is the picture's top left corner.
    Color color;                  // Straight alpha.

    // `area` is in the node's space; `source` is the part of the picture, from 0 to 1 and from its top left.
    static Quad of(const Rect& area, const Transform& toWorld, Color color, const Rect& source = {0, 0, 1, 1});
    Rect bounds() const;
};

struct Material {
    const Texture* texture = nullptr;  // Null draws the plain colour.
    Blend blend = Blend::Normal;
    bool grey = false;

    bool operator==(const Material&) const = default;
};

class DrawList {
public:
    static constexpr int kNoClip = -1;

    struct Item {
        Quad quad;
        Material material;
        float globalZ = 0;
        int clip = kNoClip;
    };

    struct Clip {
        int outer = kNoClip;
        bool inverted = false;
        float alphaThreshold = 1;
        std::vector<Item> stencil;
        std::optional<Rect> limit;  // No content shows outside this.

        bool isPlainRectangle() const;
    };

    // What the window shows: quads outside it are dropped, and text is rasterised to fit its pixels.
    void setView(const Rect& area, float pixelsPerPoint);
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    Vec2 snappedToPixel(Vec2 point) const;

    void clear();
    void addQuad(const Quad& quad, const Material& material, float globalZ);

    // Quads between the first two calls shape the clip; those up to endClip() are its content, which sorts by its
    // own global z and stays clipped wherever that puts it.
    void beginStencil(bool inverted, float alphaThreshold);
    void beginClippedContent();
    void endClip();

    void sortByGlobalZ();
    const std::vector<Item>& items() const { return items_; }
    const Clip& clip(int index) const { return clips_[index]; }

private:
    struct Target {
        int clip = kNoClip;
        int stencilOf = kNoClip;
    };

    std::optional<Rect> limitOf(int clip) const;

    std::vector<Item> items_;
    std::vector<Clip> clips_;
    Target target_;
    std::vector<Target> outerTargets_;
    std::optional<Rect> view_;
    float pixelsPerPoint_ = 1;
};

}  // namespace qm

// One frame's quads and clips in tree order. Nodes fill it; the renderer sorts it by global z and draws it in batches.
#pragma once

#include <array>

#include "engine/Geometry.h"

namespace qm {

class Texture;

enum class Blend { Normal, Additive };

struct Quad {
    // Bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> corners;  // In window coordinates.
    std::array<Vec2, 4> uv;       // (0, 0) is the picture's top left corner.
    Color color;                  // Straight alpha.
};

struct Material {
    const Texture* texture = nullptr;  // Null draws the plain colour.
    Blend blend = Blend::Normal;
    bool grey = false;

    bool operator==(const Material&) const = default;
};

class DrawList {
public:
    void clear();
    void addQuad(const Quad& quad, const Material& material, float globalZ);

    // Quads between the first two calls shape the clip; those up to endClip() are its content.
    void beginStencil(float globalZ, bool inverted, float alphaThreshold);
    void beginClippedContent();
    void endClip();
};

}  // namespace qm

// What a particle plist says about its emitter.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/DrawList.h"
#include "engine/Texture.h"

namespace qm {

struct EmitterSettings {
    // Each particle draws its own value from within the variance of the mean.
    struct Spread {
        float mean = 0;
        float variance = 0;
    };

    // An end size or radius with this mean stays as it started.
    static constexpr float kUnchanged = -1;

    // A missing or damaged file is logged by name and gives nothing.
    static std::optional<EmitterSettings> load(std::string_view plistPath);

    Ref<Texture> texture;
    Blend blend = Blend::Normal;
    int maxParticles = 0;
    float duration = 0;
    Spread life, angle, x, y;
    Spread startSize, endSize, startSpin, endSpin;
    std::array<Spread, 4> startColor, endColor;

    // Particles either fly under gravity or circle the emitter.
    bool circles = false;
    Vec2 gravity;
    Spread speed, radialAcceleration, tangentialAcceleration;
    Spread startRadius, endRadius, degreesPerSecond;
};

}  // namespace qm

#include "engine/particles/EmitterSettings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <pugixml.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace qm {
namespace {

constexpr float kMostParticles = 10'000;
constexpr float kBlendFactorOne = 1;
constexpr float kRadiusEmitter = 1;

class Dictionary {
public:
    explicit Dictionary(pugi::xml_node dict) {
        for (const pugi::xml_node key : dict.children("key")) values_[key.child_value()] = key.next_sibling().text();
    }

    std::string text(const std::string& key) { return values_[key].get(); }

    float number(const std::string& key) {
        const float value = values_[key].as_float();
        return std::isfinite(value) ? value : 0;
    }

    EmitterSettings::Spread spread(const std::string& key, const std::string& varianceKey = "") {
        return {number(key), number(varianceKey.empty() ? key + "Variance" : varianceKey)};
    }

    std::array<EmitterSettings::Spread, 4> color(const std::string& key) {
        const auto channel = [&](const char* name) { return spread(key + name, key + "Variance" + name); };
        return {channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
    }

private:
    std::map<std::string, pugi::xml_text> values_;
};

EmitterSettings read(Dictionary& plist) {
    return {
        .blend = plist.number("blendFuncDestination") == kBlendFactorOne ? Blend::Additive : Blend::Normal,
        .maxParticles = static_cast<int>(std::clamp(plist.number("maxParticles"), 0.f, kMostParticles)),
        .duration = plist.number("duration"),
        .life = plist.spread("particleLifespan"),
        .angle = plist.spread("angle"),
        .x = plist.spread("sourcePositionx", "sourcePositionVariancex"),
        .y = plist.spread("sourcePositiony", "sourcePositionVariancey"),
        .startSize = plist.spread("startParticleSize"),
        .endSize = plist.spread("finishParticleSize"),
        .startSpin = plist.spread("rotationStart"),
        .endSpin = plist.spread("rotationEnd"),
        .startColor = plist.color("startColor"),
        .endColor = plist.color("finishColor"),
        .circles = plist.number("emitterType") == kRadiusEmitter,
        .gravity = {plist.number("gravityx"), plist.number("gravityy")},
        .speed = plist.spread("speed"),
        .radialAcceleration = plist.spread("radialAcceleration", "radialAccelVariance"),
        .tangentialAcceleration = plist.spread("tangentialAcceleration", "tangentialAccelVariance"),
        .startRadius = plist.spread("maxRadius"),
        .endRadius = plist.spread("minRadius"),
        .degreesPerSecond = plist.spread("rotatePerSecond"),
    };
}

}  // namespace

std::optional<EmitterSettings> EmitterSettings::load(std::string_view plistPath) {
    const auto bytes = Files::read(plistPath);
    if (!bytes) return std::nullopt;

    pugi::xml_document document;
    const bool parsed = document.load_buffer(bytes->data(), bytes->size());
    Dictionary plist(document.child("plist").child("dict"));
    EmitterSettings settings = read(plist);
    if (!parsed || settings.maxParticles == 0) {
        errorLog("Damaged particle file: %s", std::string(plistPath).c_str());
        return std::nullopt;
    }

    const std::string picture = plist.text("textureFileName");
    const std::string beside = std::string(plistPath.substr(0, plistPath.rfind('/') + 1)) + picture;
    if (!picture.empty()) settings.texture = Texture::load(Files::exists(beside) ? beside : picture);
    return settings;
}

}  // namespace qm

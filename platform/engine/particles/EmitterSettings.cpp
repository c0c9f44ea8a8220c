/*
 * Reads a particle plist into EmitterSettings. load() parses the XML, wraps its top dictionary in
 * a Dictionary and lets read() ask it for each setting by key. The Dictionary answers 0 for a
 * number it cannot use and collects the complaint, so that a plist with a few bad numbers still
 * gives an emitter and all its problems are logged together. Only then is the picture looked for,
 * and its absence does not spoil the rest.
 */
#include "engine/particles/EmitterSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace qm {
namespace {

constexpr float kMostParticles = 10'000;
constexpr float kBlendFactorOne = 1;
constexpr float kRadiusEmitter = 1;

// Far beyond any emitter's sizes, speeds and times, and far inside a float's range: a larger number is damage.
constexpr double kLargestNumber = 1e9;

// A number that is missing counts as 0 silently; one that is damaged counts as 0 and is named.
class Dictionary {
public:
    explicit Dictionary(pugi::xml_node dict) {
        // In a plist the value is the element that follows its key. When a key is repeated, the
        // last one counts.
        for (const pugi::xml_node key : dict.children("key")) values_[key.child_value()] = key.next_sibling();
    }

    // Asking for an unknown key stores an empty node under it, whose text is "".
    std::string text(const std::string& key) { return values_[key].text().get(); }

    float number(const std::string& key) {
        const pugi::xml_node value = values_[key];
        // An empty node means that the key is missing, or that nothing follows it.
        if (!value) return 0;
        const std::string_view kind = value.name();
        const char* digits = value.text().get();
        char* end = nullptr;
        const double number = std::strtod(digits, &end);
        while (std::isspace(static_cast<unsigned char>(*end))) ++end;
        // The whole text must be a number, give or take spaces around it: " 12 " is read as 12,
        // while "12px" and an empty element are named and count as 0.
        if ((kind != "real" && kind != "integer") || end == digits || *end != '\0') {
            problems_.push_back('"' + key + "\" is not a number: <" + std::string(kind) + "> " + quoted(digits));
            return 0;
        }
        // The comparison is false for NaN, so "nan" is refused here along with "inf", both of
        // which strtod accepts.
        if (std::abs(number) <= kLargestNumber) return static_cast<float>(number);
        problems_.push_back('"' + key + "\" is out of range: " + quoted(digits));
        return 0;
    }

    // Unless told otherwise, the variance has the key of the mean with "Variance" after it:
    // "angle" goes with "angleVariance".
    EmitterSettings::Spread spread(const std::string& key, const std::string& varianceKey = "") {
        return {number(key), number(varianceKey.empty() ? key + "Variance" : varianceKey)};
    }

    // Here the channel comes last in both keys: "startColorRed" goes with "startColorVarianceRed".
    std::array<EmitterSettings::Spread, 4> color(const std::string& key) {
        const auto channel = [&](const char* name) { return spread(key + name, key + "Variance" + name); };
        return {channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
    }

    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::map<std::string, pugi::xml_node> values_;
    std::vector<std::string> problems_;
};

// A particle limit is clamped before it is cut to a whole number: 250.7 gives 250, and -5 gives 0,
// which load() treats as damage. Any destination factor but 1, or a missing one, means normal
// blending. The circling particles start at "maxRadius" and end at "minRadius".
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

// Beside the plist, or else from the root, as if the plist lay there. A name that leaves the resources is refused and
// logged; a missing picture is named with its plist, since the picture's own name rarely tells whose it is.
std::string pictureFile(std::string_view plistPath, const std::string& picture) {
    // An empty name here is a refusal, and load() then leaves the texture null.
    const std::string besideIt = Files::namedBy(plistPath, picture);
    if (besideIt.empty() || Files::exists(besideIt)) return besideIt;
    // Normalising first brings any step out of the root to the front: "a/../../b.png" becomes
    // "../b.png" and is not looked up, while "a/../b.png" becomes "b.png".
    const std::filesystem::path fromRoot = std::filesystem::path(picture).lexically_normal();
    if (!fromRoot.empty() && *fromRoot.begin() != ".." && Files::exists(fromRoot.string())) return fromRoot.string();
    reportMissing("file", besideIt, "the picture of " + quoted(plistPath, kLongestPath));
    return {};
}

}  // namespace

std::optional<EmitterSettings> EmitterSettings::load(std::string_view plistPath) {
    const auto bytes = Files::read(plistPath);
    if (!bytes) return std::nullopt;

    pugi::xml_document document;
    const bool parsed = document.load_buffer(bytes->data(), bytes->size());
    // If there is no such element, the dictionary is empty, every number is 0, and the particle
    // limit of 0 below rejects the file.
    Dictionary plist(document.child("plist").child("dict"));
    EmitterSettings settings = read(plist);
    // A file that failed to parse is refused even if the part before the error gave usable
    // settings.
    if (!parsed || settings.maxParticles == 0) {
        if (isNewDamage(Files::locate(plistPath), *bytes))
            errorLog("Damaged particle file: %s", std::string(plistPath).c_str());
        return std::nullopt;
    }
    // These problems are only logged; the numbers concerned stay 0.
    if (!plist.problems().empty() && isNewDamage(Files::locate(plistPath), *bytes))
        logProblems(plistPath, plist.problems());

    const std::string picture = plist.text("textureFileName");
    if (picture.empty()) return settings;
    const std::string file = pictureFile(plistPath, picture);
    if (!file.empty()) settings.texture = Texture::load(file);
    return settings;
}

}  // namespace qm

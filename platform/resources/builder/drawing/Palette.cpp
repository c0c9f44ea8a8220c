/*
 * Turns colour expressions into Color values and back into hexadecimal text. Palette::read calls
 * itself, peeling one prefix or suffix off at a time until a defined name or a literal is left.
 */
#include "drawing/Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace art {
namespace {

std::optional<Color> fromHex(const std::string& text) {
    // Takes "#rrggbb" or "#rrggbbaa"; anything else yields nothing, so that read can try its other
    // forms.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return std::nullopt;
    const auto channel = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
    return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1};
}

}  // namespace

Color Color::mixedWith(const Color& other, double share) const {
    return {std::lerp(red, other.red, share), std::lerp(green, other.green, share), std::lerp(blue, other.blue, share),
            std::lerp(alpha, other.alpha, share)};
}

std::string Color::hex() const {
    // Rounds to the nearest byte: 0.5 gives 128, written as 80.
    const auto byte = [](double value) { return static_cast<unsigned char>(std::clamp(value, 0.0, 1.0) * 255 + 0.5); };
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", byte(red), byte(green), byte(blue), byte(alpha));
    return text;
}

void Palette::define(const Statement& statement) {
    Arguments arguments(statement);
    const std::string name = arguments.word("a name");
    // The right side runs first, so a colour may be redefined from its own former value.
    colors_[name] = read(arguments.word("a colour"), arguments);
    arguments.finish();
}

Color Palette::read(const std::string& text, const Arguments& arguments) const {
    // Names go first, so one that contains "-" is not split at it.
    if (const auto named = colors_.find(text); named != colors_.end()) return named->second;
    if (const auto color = fromHex(text)) return *color;
    if (text.starts_with("on-")) {
        // Any suffix belongs to the ground: "on-sea+20" judges sea+20. The result needs ink and
        // white to be defined.
        const Color ground = read(text.substr(3), arguments);
        const bool light = 0.3 * ground.red + 0.59 * ground.green + 0.11 * ground.blue > 0.58;
        return read(light ? "ink" : "white", arguments);
    }

    // Splitting at the last sign applies suffixes from left to right: "#000000+20/50" is grey 0.2,
    // then opacity 0.5.
    const size_t sign = text.find_last_of("+-/");
    const auto percent = sign == std::string::npos ? std::nullopt : toNumber(text.substr(sign + 1));
    if (!percent) arguments.fail("\"" + text + "\" is not a colour");
    const Color base = read(text.substr(0, sign), arguments);
    if (text[sign] == '/') return base.withAlpha(base.alpha * *percent / 100);
    const double level = text[sign] == '+' ? 1 : 0;
    // Mixing towards the base's own alpha leaves opacity unchanged.
    return base.mixedWith({level, level, level, base.alpha}, *percent / 100);
}

Color Palette::option(const std::string& name, Color fallback, Arguments& arguments) const {
    const auto text = arguments.option(name);
    return text ? read(*text, arguments) : fallback;
}

}  // namespace art

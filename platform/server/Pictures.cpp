#include "server/Pictures.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "server/support/Random.h"

namespace server {
namespace {

constexpr int kSide = 50;

struct Colour {
    float red, green, blue;
};

struct Disc {
    float x, y, radius;
    Colour colour;
};

const std::vector<Colour> kBackgrounds = {{120, 190, 230}, {250, 205, 100}, {150, 210, 150},
                                          {240, 150, 140}, {190, 160, 225}, {120, 210, 200}};
const std::vector<Colour> kClothes = {{60, 90, 150}, {170, 60, 60}, {50, 120, 80}, {100, 70, 140}, {70, 70, 80}};
const std::vector<Colour> kSkins = {{255, 222, 190}, {235, 185, 140}, {190, 135, 95}, {140, 95, 65}};
const std::vector<Colour> kHair = {{50, 40, 35}, {120, 70, 35}, {225, 180, 80}, {185, 75, 40}, {225, 225, 230}};

std::uint32_t checksum(const std::string& bytes) {
    return crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

std::string bigEndian(std::uint32_t number) {
    return {char(number >> 24), char(number >> 16), char(number >> 8), char(number)};
}

std::string chunk(const std::string& type, const std::string& data) {
    return bigEndian(data.size()) + type + data + bigEndian(checksum(type + data));
}

std::string deflated(const std::string& bytes) {
    uLongf size = compressBound(bytes.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             bytes.size());
    packed.resize(size);
    return packed;
}

Colour colourAt(float x, float y, Colour colour, const std::vector<Disc>& discs) {
    for (const Disc& disc : discs) {
        const float cover = std::clamp(disc.radius + 0.5f - std::hypot(x - disc.x, y - disc.y), 0.f, 1.f);
        colour = {std::lerp(colour.red, disc.colour.red, cover), std::lerp(colour.green, disc.colour.green, cover),
                  std::lerp(colour.blue, disc.colour.blue, cover)};
    }
    return colour;
}

std::string paint(Colour background, const std::vector<Disc>& discs) {
    std::string rows;
    for (int y = 0; y < kSide; ++y) {
        rows += '\0';  // this row is not filtered
        for (int x = 0; x < kSide; ++x) {
            const Colour colour = colourAt(x + 0.5f, y + 0.5f, background, discs);
            for (const float part : {colour.red, colour.green, colour.blue}) rows += char(std::lround(part));
        }
    }
    const std::string eightBitRgb{8, 2, 0, 0, 0};
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", bigEndian(kSide) + bigEndian(kSide) + eightBitRgb) +
           chunk("IDAT", deflated(rows)) + chunk("IEND", "");
}

}  // namespace

std::string profilePicture(const std::string& userId) {
    constexpr Colour kEyes{45, 40, 45};
    Random random(checksum(userId));
    const Colour background = random.pick(kBackgrounds);
    return paint(background, {{25, 55, 20, random.pick(kClothes)},
                              {25, 20, 13, random.pick(kHair)},
                              {25, 24, 11, random.pick(kSkins)},
                              {21, 24, 1.4f, kEyes},
                              {29, 24, 1.4f, kEyes}});
}

std::string placeholderPicture() {
    constexpr Colour kFigure{245, 246, 248};
    return paint({175, 184, 194}, {{25, 55, 20, kFigure}, {25, 22, 11, kFigure}});
}

}  // namespace server

/*
 * Draws small portraits from overlapping discs and returns them as PNG bytes. For a profile, the
 * user id is hashed into a seed, the seed drives the colour picks, and the discs are blended pixel
 * by pixel over a background before libpng encodes the result. The placeholder takes the same path
 * with fixed colours. The order of a disc list is the order of painting, so a later disc covers an
 * earlier one.
 */
#include "server/Pictures.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "server/support/Crypto.h"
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

// The same on every run and build, so that a player's picture never changes.
std::uint64_t seedOf(const std::string& userId) {
    // Sixteen hex digits fill the 64 bits of the result; a longer piece could make stoull throw.
    return std::stoull(sha256Hex(userId).substr(0, 16), nullptr, 16);
}

std::string encoded(const std::vector<unsigned char>& rgb) {
    png_image image{.version = PNG_IMAGE_VERSION, .width = kSide, .height = kSide, .format = PNG_FORMAT_RGB};
    png_alloc_size_t size = 0;
    std::string png;
    // The first call measures, the second writes.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        png.resize(size);
        if (png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) return png;
    }
    throw std::runtime_error(std::string("a picture cannot be encoded: ") + image.message);
}

Colour colourAt(float x, float y, Colour colour, const std::vector<Disc>& discs) {
    for (const Disc& disc : discs) {
        // Softens the rim over one pixel: with a radius of 20, the cover is 1 up to a distance of
        // 19.5, a half at 20 and 0 from 20.5 on.
        const float cover = std::clamp(disc.radius + 0.5f - std::hypot(x - disc.x, y - disc.y), 0.f, 1.f);
        colour = {std::lerp(colour.red, disc.colour.red, cover), std::lerp(colour.green, disc.colour.green, cover),
                  std::lerp(colour.blue, disc.colour.blue, cover)};
    }
    return colour;
}

std::string paint(Colour background, const std::vector<Disc>& discs) {
    std::vector<unsigned char> rgb;
    rgb.reserve(3 * kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Colour colour = colourAt(x + 0.5f, y + 0.5f, background, discs);
            for (const float part : {colour.red, colour.green, colour.blue}) rgb.push_back(std::lround(part));
        }
    }
    return encoded(rgb);
}

}  // namespace

std::string profilePicture(const std::string& userId) {
    constexpr Colour kEyes{45, 40, 45};
    Random random(seedOf(userId));
    const Colour background = random.pick(kBackgrounds);
    // Braces evaluate their entries from left to right, so the picks come in a fixed order after
    // the background. Swapping them would change the portraits of existing players. The body's
    // centre lies below the picture's edge, so just its top shows, from y = 35 down.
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

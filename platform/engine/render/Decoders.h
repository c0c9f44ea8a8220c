// A few threads that decode pictures, so that the pictures that a frame draws for the first time are made ready
// together rather than one after another.
#pragma once

#include <future>
#include <optional>
#include <string>

#include "engine/Texture.h"

namespace qm {

// Pixels as the renderer takes them: premultiplied, and whether every one of them is opaque.
struct DecodedPicture {
    Image image;
    bool opaque = false;
};

namespace Decoders {

// Decodes a copy of the bytes in the order of the calls. Empty when they are damaged.
std::future<std::optional<DecodedPicture>> decode(std::string bytes);

// Premultiplies straight alpha; true when the picture has no transparent pixel.
bool premultiply(Image& image);

}  // namespace Decoders
}  // namespace qm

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
    std::optional<Image> image;  // Empty when the bytes are damaged.
    bool opaque = false;
    std::string complaint;  // What the picture library said of them, if anything.
};

namespace Decoders {

// Decodes a copy of the bytes in the order of the calls.
std::future<DecodedPicture> decode(std::string bytes);
DecodedPicture decodeNow(std::string_view bytes);

// Premultiplies straight alpha; true when the picture has no transparent pixel.
bool premultiply(Image& image);

}  // namespace Decoders
}  // namespace qm

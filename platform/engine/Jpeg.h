// JPEG pictures read from memory, as art in place of a PNG or as a downloaded portrait. The size in the header is
// checked before anything is decoded, and what the library says of a file goes into `complaint`, never to standard
// error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace qm::jpeg {

bool isJpeg(std::string_view bytes);

// The size that the header gives, read without decoding a pixel. Null, and why in `complaint`, for a header that is
// damaged or claims a size that no picture may have.
std::optional<Size> measure(std::string_view bytes, std::string* complaint);

// Null for a damaged file, and for one whose pixels the library could read only in part: it would fill the rest with
// grey. A harmless oddity of the file is named in `complaint` and the picture is kept.
std::optional<Image> decode(std::string_view bytes, std::string* complaint);

}  // namespace qm::jpeg

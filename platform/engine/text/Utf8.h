// Between UTF-8 bytes and characters.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Each byte that belongs to no valid sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view bytes);
std::string encodeUtf8(std::u32string_view characters);

}  // namespace qm

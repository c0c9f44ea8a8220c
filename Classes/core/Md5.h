// The digest that stands for a password on the wire.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// 32 lower-case hexadecimal digits.
std::string md5(std::string_view text);

}  // namespace qm

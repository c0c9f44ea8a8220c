// Fills the placeholders of a server text, which is never trusted as a format string.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace qm {

using Placeholder = std::variant<int, double, std::string>;

// Each value replaces the next placeholder of its own kind after the one before: "%d" or "%i" for an integer, "%s"
// for a text, "%f" or "%.2f" for a floating-point number. "%%" is a percent sign, and all else stays as it is.
std::string fillPlaceholders(std::string_view text, std::initializer_list<Placeholder> values);

// The two ways in which a server text marks its line break: by its first "#", or by its first comma.
std::string breakAtHash(std::string text);
std::string breakAfterComma(std::string text);

// The bytes of a text's first character, so that a server text is never cut inside one.
std::size_t firstCharacterBytes(std::string_view text);

}  // namespace qm

// Turns a word as it is written into its value: quotes go, variables are filled in and arithmetic is worked out.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace art {

using Variables = std::function<std::optional<std::string>(const std::string& name)>;

// Throws std::invalid_argument for an unknown variable or faulty arithmetic.
std::string substitute(const std::string& word, const Variables& variables);

}  // namespace art

// Splits a description into statements. Their words keep their quotes, variables and arithmetic.
#pragma once

#include "language/Statement.h"

namespace art {

Block parse(const std::string& text, const std::string& fileName);

// The index of the bracket that closes the one at `open`, or npos.
size_t closingBracket(const std::string& text, size_t open);

}  // namespace art

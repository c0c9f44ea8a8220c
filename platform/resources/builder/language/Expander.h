// Reads a description and works out its variables, loops, conditions and templates, leaving plain statements.
#pragma once

#include <filesystem>

#include "language/Statement.h"

namespace art {

struct Description {
    Block statements;
    std::vector<std::filesystem::path> sources;
};

// The library's prelude is read first.
Description readDescription(const std::filesystem::path& file, const std::filesystem::path& library);

}  // namespace art

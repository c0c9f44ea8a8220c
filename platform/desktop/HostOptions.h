// What the command lines of the launcher and the driver have in common.
#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace CLI {
class App;
}

namespace qm {

void addSizeOption(CLI::App& commandLine, Size& size, const std::string& description);

// Nothing when the program should go on; else its exit status, after the help or one line on what was wrong.
std::optional<int> parseCommandLine(CLI::App& commandLine, int argc, char** argv);

}  // namespace qm

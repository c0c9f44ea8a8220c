// The driver's language: one command a line. tests/README.md lists the commands.
#pragma once

#include <string_view>

namespace qm::drive {

class Session;

std::string_view withoutComment(std::string_view line);  // Trimmed too.
void runCommand(Session& session, std::string_view command);

}  // namespace qm::drive

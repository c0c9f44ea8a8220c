// Names a screen for the debug log and the test driver.
#pragma once

#include <string>

namespace qm {

class Node;

std::string classNameOf(const Node& node);  // Without its namespace: "Home".

}  // namespace qm

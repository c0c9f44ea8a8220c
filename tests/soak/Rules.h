// What must hold whenever a turn begins, whatever has happened before.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

namespace qm {
class Character;
}

namespace qm::soak {

using Cast = std::vector<Weak<Character>>;

// Everyone in the running battle's decks, on its board and in its dead pool.
Cast everyone();

// The first rule that the running battle breaks, or "". `cast` is who it began with.
std::string findBrokenRule(const Cast& cast);

}  // namespace qm::soak

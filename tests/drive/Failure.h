// What the driver throws when a command cannot be carried out. The text says what it saw.
#pragma once

#include <stdexcept>

namespace qm::drive {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace qm::drive

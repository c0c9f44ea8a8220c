/*
 * Keeps one borrowed pointer to the navigator, which must be set before navigator() is called.
 */
#include "core/Navigator.h"

#include <cassert>

namespace qm {
namespace {

Navigator* current = nullptr;

}  // namespace

Navigator& navigator() {
    assert(current && "the application sets the navigator at launch");
    return *current;
}

void setNavigator(Navigator* navigator) {
    current = navigator;
}

}  // namespace qm

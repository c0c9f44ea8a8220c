/*
 * Plays the caller's attack to its end, then takes health from the target teams with the safety
 * net ignored.
 */
#include "battle/actions/PoisonCharacter.h"

namespace qm {

void PoisonCharacter::action() {
    attack(0, [this] { actionEffect(); });
}

void PoisonCharacter::actionEffect() {
    endAfter(changeHealth(-affectedValue, SafetyNet::Ignored));
}

}  // namespace qm

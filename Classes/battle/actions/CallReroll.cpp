/*
 * Leaves the whole move to the battle, which rolls again.
 */
#include "battle/actions/CallReroll.h"

#include "battle/Gameplay.h"

namespace qm {

void CallReroll::action() {
    battle().rerollDice(true);
}

}  // namespace qm

/*
 * Nets the target teams for maxTurnsCount turns if that is above zero, otherwise with
 * affectedValue as points.
 */
#include "battle/actions/CallSafetyNet.h"

#include "battle/Team.h"

namespace qm {

void CallSafetyNet::action() {
    const bool protects = maxTurnsCount > 0;
    const int value = protects ? maxTurnsCount : affectedValue;
    float seconds = 0;
    for (Team* team : targetTeams) seconds = team->setSafetyNet(value, protects, effectGo);
    endAfter(seconds);
}

}  // namespace qm

// The base of the moves that reach whole teams. Most of them can also stay on a team as a lasting action.
#pragma once

#include "battle/actions/ActionDetail.h"

namespace qm {

class TeamDetail : public ActionDetail {
public:
    using ActionDetail::ActionDetail;

protected:
    enum class SafetyNet { Applies, Ignored };

    void pickTargets() override;

    // The caller attacks, and `land` follows that long before the attack is over. Without a caller it follows at once.
    void attack(float earlyBy, Step land);
    // Changes the health of each target team, or leaves that to a lasting action. Returns the seconds it takes.
    float changeHealth(int amount, SafetyNet net);

    bool placesLastingAction() const { return isBase && maxTurnsCount > 0; }
    void addTurnBaseAction(Team* team);

    std::vector<Team*> targetTeams;
};

}  // namespace qm

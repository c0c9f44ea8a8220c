// A heal, damage, poison or stop that sits on a team and acts at the start of each of its turns.
#pragma once

#include <vector>

#include "battle/actions/GameAction.h"

namespace qm {

class Label;
class Skeleton;
class Team;

class TurnBaseAction : public GameAction {
public:
    // From the values and bundles of the move that places it.
    static TurnBaseAction* create(Team* hostTeam, Team* castingTeam, MoveValues values, MoveEffects bundles);
    TurnBaseAction(Team* hostTeam, Team* castingTeam);

    void action() override;
    int getTurnsCount() const { return turnsCount; }

    Ref<Skeleton> statusIcon;                    // On the HUD; the host team lines it up and removes it.
    std::vector<Ref<ActionEffect>> loopEffects;  // The clones of its looping bundle on the team's characters.

private:
    bool init(MoveValues values, MoveEffects bundles);

    Weak<Team> hostTeam;
    Weak<Team> castingTeam;  // It gets the credit.
    Ref<Label> turnsLabel;
    int turnsCount = 0;
};

}  // namespace qm

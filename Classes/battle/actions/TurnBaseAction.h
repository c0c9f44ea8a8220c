// A heal, damage, poison or stop that sits on a team and acts at the start of each of its turns.
#pragma once

#include <vector>

#include "battle/actions/GameAction.h"

namespace qm {

class Skeleton;

class TurnBaseAction : public GameAction {
public:
    void action() override;
    int getTurnsCount() const { return turnsCount; }

    Ref<Skeleton> statusIcon;                    // On the HUD; the host team lines it up and removes it.
    std::vector<Ref<ActionEffect>> loopEffects;  // The clones of its looping bundle on the team's characters.

private:
    int turnsCount = 0;
};

}  // namespace qm

// The base of all that can act in a battle: a skill, a magic card, a lasting action. It owns the move's action detail
// and its effect bundles.
#pragma once

#include <string>

#include "battle/actions/Move.h"
#include "engine/Node.h"

namespace qm {

class ActionDetail;

class GameAction : public Node {
public:
    // Starts the move, which ends by calling Gameplay::chkIfWinOrLose exactly once.
    virtual void action() = 0;

    ActionDetail* getActionDetail() const { return actionDetail; }
    // Its bundles side by side; only a skill has one for its user.
    virtual MoveEffects getEffects() const;
    const std::string& getName() const;
    const std::string& getDetail() const;

protected:
    bool init(MoveValues values, MoveEffects bundles);

    Ref<ActionEffect> effectBefore;
    Ref<ActionEffect> effectGo;         // On each character that the move lands on.
    Ref<ActionEffect> effectLoop;       // Stays while a lasting action sits on the team.
    Ref<ActionEffect> effectAfterLoop;  // After it has landed, or when a lasting action ends.
    Ref<ActionDetail> actionDetail;
};

}  // namespace qm

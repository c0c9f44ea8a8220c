// What a move does: it finds its targets, stages its effects, applies itself and hands the turn back.
#pragma once

#include "battle/actions/Move.h"
#include "engine/Node.h"

namespace qm {

class Character;
class Team;

class ActionDetail : public Node {
public:
    explicit ActionDetail(MoveValues values) : values(std::move(values)) {}

    // Starts a skill for its caller's team.
    void findTarget(Character* caller, const MoveEffects& effects);
    // Starts a move without a caller: a magic card, or a lasting action that `other` has cast on `own`.
    virtual void findTarget(Team* own, Team* other, const MagicEffect& magic, const MoveEffects& effects) = 0;

    const std::string& getName() const { return values.name; }
    const std::string& getDetail() const { return values.detail; }
    _actionTypes getActionType() const { return values.actionType; }

protected:
    MoveValues values;
};

// The kind that the action type names. Never null: a move of an unknown type fails with its banner when it is used.
// With `noUI` the detail only carries its values, and needs no battle.
ActionDetail* createActionDetail(MoveValues values, bool noUI);

}  // namespace qm

// What skills, magic cards and lasting actions hand to their action detail.
#pragma once

#include <string>

#include "battle/BattleTypes.h"
#include "battle/actions/ActionEffect.h"

namespace qm {

class JsonView;

// The catalogue's values of a move.
struct MoveValues {
    std::string name;
    std::string detail;  // The description, with the amount filled in.
    _classTypes classType = CLASS_NONE;
    _attributeTypes attributeType = ATTRIBUTE_NONE;
    _actionTypes actionType = ACTION_ADD_HP;
    _targetTypes targetType = TARGET_OWN_APPEARED;
    int targetsCount = 0;  // -1: all that qualify.
    bool isRandom = false;
    int affectedValue = 0;
    int maxTurnsCount = 0;  // 0 or less: the move applies once.

    // From an entry of the skill or magic table; `bonus` is added to its amount.
    static MoveValues read(JsonView entry, int nameTextId, int bonus = 0);
};

// The bundles of a move's phases. Any of them may be null.
struct MoveEffects {
    Ref<ActionEffect> effectBeforeForUser;  // On the caller before it attacks; skills only.
    Ref<ActionEffect> effectBefore;
    Ref<ActionEffect> effectGo;         // On each character that the move lands on.
    Ref<ActionEffect> effectLoop;       // Stays while a lasting action sits on the team.
    Ref<ActionEffect> effectAfterLoop;  // After it has landed, or when a lasting action ends.

    // The four phases that all moves have.
    static MoveEffects read(EffectView definition);
};

}  // namespace qm

/*
 * Builds a move's action detail from its values and keeps the effect bundles beside it.
 */
#include "battle/actions/GameAction.h"

#include "battle/actions/ActionDetail.h"

namespace qm {

bool GameAction::init(MoveValues values, MoveEffects bundles) {
    // The name and detail texts are read through this object, so init must have run before either
    // getter is called.
    actionDetail = add(createActionDetail(std::move(values)));
    effectBefore = bundles.effectBefore;
    effectGo = bundles.effectGo;
    effectLoop = bundles.effectLoop;
    effectAfterLoop = bundles.effectAfterLoop;
    return true;
}

MoveEffects GameAction::getEffects() const {
    return {.effectBefore = effectBefore,
            .effectGo = effectGo,
            .effectLoop = effectLoop,
            .effectAfterLoop = effectAfterLoop};
}

const std::string& GameAction::getName() const {
    return actionDetail->getName();
}

const std::string& GameAction::getDetail() const {
    return actionDetail->getDetail();
}

}  // namespace qm

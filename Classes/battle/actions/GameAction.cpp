#include "battle/actions/GameAction.h"

#include "battle/actions/ActionDetail.h"

namespace qm {

bool GameAction::init(MoveValues values, MoveEffects bundles) {
    actionDetail = add(createActionDetail(std::move(values)));
    effects = std::move(bundles);
    return true;
}

const std::string& GameAction::getName() const {
    return actionDetail->getName();
}

const std::string& GameAction::getDetail() const {
    return actionDetail->getDetail();
}

}  // namespace qm

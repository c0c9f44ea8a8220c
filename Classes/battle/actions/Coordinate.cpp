#include "battle/actions/Coordinate.h"

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/actions/Skill.h"

namespace qm {

bool Coordinate::qualifies(const Character& character) const {
    const Skill* skill = character.getSpecificSkill(skillNumberToUse());
    return skill && skill->getActionDetail()->getActionType() != ACTION_COORDINATE;
}

void Coordinate::pickTargets() {
    candidates = findAvaliableTargets(true);
    chkIfNeedToPlayMagicEffect();
}

void Coordinate::action() {
    // Characters in the queue can reach a coordinate by copying one, and would then queue each other for ever.
    if (candidates.empty() || battle().isCoordinating()) return fail(battle().text91413);
    battle().startCoordinate(skillNumberToUse(), candidates);
}

}  // namespace qm

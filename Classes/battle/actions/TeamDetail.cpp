/*
 * Finds the teams that a move reaches, times its landing to the caller's attack, and changes the
 * teams' health or leaves that to a lasting action.
 */
#include "battle/actions/TeamDetail.h"

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "battle/actions/TurnBaseAction.h"

namespace qm {

void TeamDetail::pickTargets() {
    targetTeams = findTargetTeams(ownTeam);
    chkIfNeedToPlayMagicEffect();
}

void TeamDetail::attack(float earlyBy, Step land) {
    if (!caller) return land();

    playTargetCallerBeforeAttackEffect();
    const float length = caller->playThenIdle(caller->getAttackAnimationName());
    caller->playAttackSounds();
    // An attack of 1 second with an earlyBy of 0.2 lands after 0.8 seconds.
    waitThen(length - earlyBy, std::move(land));
}

float TeamDetail::changeHealth(int amount, SafetyNet net) {
    battle().playedDamageSounds.clear();
    // A lasting action runs with its host as ownTeam and its caster as otherTeam, so the counts go
    // to the side that cast it.
    Team* credited = otherTeam ? otherTeam : ownTeam;
    float seconds = 0;
    for (Team* team : targetTeams) {
        if (placesLastingAction()) {
            addTurnBaseAction(team);
            continue;
        }
        // Each team gets a fresh copy, because setTotalHP takes a pointer to it. The counts below
        // use the value found there afterwards, not the amount asked for.
        int change = amount;
        seconds = team->setTotalHP(&change, net == SafetyNet::Ignored, ATTRIBUTE_NONE, effectGo, effectAfterLoop);
        if (change > 0) credited->addHealCount(change);
        if (change < 0) credited->addDamageCount(-change);
    }
    return seconds;
}

// A team carries one lasting action of each kind: the newest, whoever cast it.
void TeamDetail::addTurnBaseAction(Team* team) {
    for (TurnBaseAction* lasting : team->getTurnBaseActions()) {
        if (lasting->getActionDetail()->getActionType() != actionType) continue;
        team->removeTurnBaseAction(lasting, false);
        // The removal may have changed the list being walked, so the loop must not go on.
        break;
    }
    const MoveEffects bundles{.effectBefore = effectBefore,
                              .effectGo = effectGo,
                              .effectLoop = effectLoop,
                              .effectAfterLoop = effectAfterLoop};
    team->addTurnBaseAction(TurnBaseAction::create(team, ownTeam, catalogueValues(), bundles));
}

}  // namespace qm

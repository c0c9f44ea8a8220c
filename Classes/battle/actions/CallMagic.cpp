/*
 * Draws the card in pickTargets() and has the acting team play it in action(), whoever holds it.
 */
#include "battle/actions/CallMagic.h"

#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "battle/actions/Magic.h"
#include "engine/Random.h"

namespace qm {

// Types for undrawn characters and for magic cards mean the same here. Any other type gives no
// team, so no card is found and the move fails.
std::vector<Team*> CallMagic::cardHolders() const {
    switch (targetType) {
        case TARGET_OWN_NOT_APPEARED:
        case TARGET_OWN_MAGIC: return {ownTeam};
        case TARGET_OPPONENT_NOT_APPEARED:
        case TARGET_OPPONENT_MAGIC: return {opposingTeam()};
        case TARGET_BOTH_NOT_APPEARED:
        case TARGET_BOTH_MAGIC: return {battle().getPlayerTeam(), battle().getEnemyTeam()};
        default: return {};
    }
}

void CallMagic::pickTargets() {
    std::vector<Magic*> candidateMagics;
    for (const Team* team : cardHolders()) {
        for (Magic* magic : team->getMagics()) {
            // A card that is being cast still counts as unplayed, and must not draw itself.
            if (magic->getActionDetail() != this) candidateMagics.push_back(magic);
        }
    }
    // The check for an empty list keeps the draw from being made among zero cards.
    chosenMagic = candidateMagics.empty() ? nullptr : candidateMagics[Random::below(std::ssize(candidateMagics))];
    chkIfNeedToPlayMagicEffect();
}

void CallMagic::action() {
    if (!chosenMagic) return fail(battle().text91413);
    ownTeam->useMagic(chosenMagic);
}

}  // namespace qm

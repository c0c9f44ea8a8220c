/*
 * Draws from a chosen team's deck until a card can be played, and plays it for the acting team,
 * whichever deck it came from. The deck is chosen along with the targets and kept for the draw;
 * without a deck, or once it gives -1, the move fails.
 */
#include "battle/actions/DrawCard.h"

#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "battle/actions/Magic.h"
#include "engine/Random.h"

namespace qm {

Team* DrawCard::chooseDeck() const {
    switch (targetType) {
        case TARGET_OWN_NOT_APPEARED: return ownTeam;
        case TARGET_OPPONENT_NOT_APPEARED: return opposingTeam();
        case TARGET_BOTH_NOT_APPEARED:
            return Random::below(2) == 0 ? battle().getPlayerTeam() : battle().getEnemyTeam();
        default: return nullptr;
    }
}

void DrawCard::pickTargets() {
    deckTeam = chooseDeck();
    chkIfNeedToPlayMagicEffect();
}

void DrawCard::action() {
    while (deckTeam) {
        const int cardResult = deckTeam->getAndUseCardResult();
        if (cardResult == -1) break;
        if (playCard(cardResult)) return;
    }
    fail(battle().text91410);
}

bool DrawCard::playCard(int cardResult) {
    if (Character* character = deckTeam->findCharacterCard(cardResult)) {
        ownTeam->useCharacterCard(character, true);
        return true;
    }
    Magic* magic = deckTeam->findMagicCard(cardResult);
    // The card that carries this detail can come up in its own draw. It is passed over, or it
    // would cast itself again, and the loop in action draws the next one.
    if (!magic || magic->getActionDetail() == this) return false;
    ownTeam->useMagic(magic);
    return true;
}

}  // namespace qm

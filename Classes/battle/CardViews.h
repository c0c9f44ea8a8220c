// Cards to look at, for the screens outside the battle.
#pragma once

#include "battle/BattleTypes.h"
#include "battle/CharacterCard.h"
#include "battle/MagicCard.h"

namespace qm {

// Null for an id that the catalogue lacks.
CharacterCard* createHeroCard(int heroId, int level);
MagicCard* createMagicCard(int magicId);

// Brings a card in at the middle of the window, over its dim layer. A null card is ignored.
void presentCard(Card* card, Node* parent, int localZ);

}  // namespace qm

// The acting team draws and plays the next card of its own deck, the other side's or a random one.
#pragma once

#include "battle/actions/ActionDetail.h"

namespace qm {

class DrawCard : public ActionDetail {
public:
    using ActionDetail::ActionDetail;

private:
    void pickTargets() override;
    void action() override;
    Team* chooseDeck() const;
    bool playCard(int cardResult);  // False when that card has left the deck.

    Weak<Team> deckTeam;
};

}  // namespace qm

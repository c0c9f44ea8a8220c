// How a card comes off a deck, for heroes and magic alike: the deck slides in and idles, is pressed and shows the
// card, and throws it out. The caller times the steps by the seconds that they return.
#pragma once

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace qm {

class Card;
class Team;

class DeckReveal {
public:
    static constexpr int kMagicFace = 0;  // A hero's face is its attribute.

    struct Setup {
        Weak<Team> deckTeam;  // Whose deck skeleton plays it.
        Weak<Team> owner;     // Who holds the card.
        Weak<Team> drawer;    // Who plays it.
        Weak<Card> view;
        int face = kMagicFace;
        bool leavesFaceUp = false;          // The view flies off by itself, and not on the deck.
        Vec2 particleScale{1, 1};  // A hero's card sparkles at the scale of its body.
    };

    float dealIn(Setup newSetup);
    float press();
    float sendOut();
    void hideDeck();
    static void removeParticles();

private:
    void followCardEvents();
    void startParticles(const char* plistPath);

    Setup setup;
};

}  // namespace qm

// A team's magic card: a move with a card view, a reveal on its owner's deck and a full-screen effect.
#pragma once

#include <string>

#include "battle/DeckReveal.h"
#include "battle/actions/GameAction.h"

namespace qm {

class MagicCard;
class Team;

class Magic : public GameAction {
public:
    // With `noUI` the magic has only its values and texts, for a card view.
    static Magic* create(int cardResult, Team* owner, JsonView magicData, EffectView effectDef, bool noUI);
    // Null for an id that the catalogue lacks. Without an owner the magic serves a card view only.
    static Magic* createFromCatalogue(int cardResult, Team* owner, int magicId);
    Magic(int cardResult, Team* owner, JsonView magicData, EffectView effectDef);

    // Reveals the card on its owner's deck, then casts it for `team`.
    void actionWithDelay(Team* team, float delay, bool, bool removeAfter);
    void action() override;

    int getCardResult() const { return cardResult; }
    int getCardId() const { return cardId; }
    int getActionId() const { return actionId; }
    int getStar() const { return star; }
    const std::string& getEffectFile() const { return effectFile; }
    _teamTypes getTeamType() const;  // Of its owner.

    Ref<MagicCard> cardView;

private:
    void addCardView();
    Team* castingTeam() const;
    void skipIdleWait();
    void pressDeck(bool removeAfter);
    void sendCardOut(bool removeAfter);
    void cast(bool removeAfter);

    int cardResult;
    int cardId;
    int actionId;
    int star;
    std::string effectFile;
    std::string effectAnimation;
    std::string effectAnimationForEnemy;
    std::string soundPath;  // Played with the magic effect; empty without one.
    bool soundLoop = false;
    float soundVolume = 1;  // Handed on with the rest; "mutesfx" decides the gain.
    float soundDelay = 0;

    Weak<Team> ownerTeam;
    Weak<Team> borrowingTeam;  // From the reveal to the cast, when another side plays the card.
    DeckReveal reveal;
    Ref<Action> revealSequence;  // The idle wait, which a tap may cut short.
    Ref<Action> revealEnd;
};

}  // namespace qm

// One side of a battle: its characters and magic cards, the health that they share, what lasts on it, and its half of
// the HUD. Operations that take time return their seconds, so that the caller can schedule what follows.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/DeckReveal.h"
#include "engine/Label.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

namespace qm {

class ActionEffect;
class Character;
class Magic;
class TurnBaseAction;

class Team : public Node {
public:
    // Hero i has card index i, and the magic cards follow the heroes. Unknown ids are left out but keep their index.
    static Team* create(const std::string& name, _teamTypes type, const std::vector<int>& heroIds,
                        const std::vector<int>& heroLevels, const std::vector<int>& magicIds,
                        const std::vector<int>& cardOrder);
    explicit Team(_teamTypes type) : teamType(type) {}
    ~Team() override;
    bool init(const std::string& name);

    _teamTypes getType() const { return teamType; }
    bool isPlayer() const { return teamType == TEAM_PLAYER; }

    // The roster. The first character on the board stands in front.
    const std::vector<Ref<Character>>& getNotAppearedTeammates() const { return notAppearedTeammates; }
    const std::vector<Ref<Character>>& getAppearedTeammates() const { return appearedTeammates; }
    int placeOf(const Character* character) const;  // -1 when it is not on this side's board.
    void addTeammate(Character* character);
    // The character stays a child of this node, and the caller must hold it.
    float removeTeammate(Character* character, bool animated, float delay);
    // Takes a character from its side and off that side's node, and puts it into this side's deck.
    void takeOver(Character* character);
    float sendToDeadPool(Character* character, bool animated);
    // A newcomer who finds the side full dies at once. `afterwards` follows either way.
    void enforceBoardLimit(Character* newcomer, std::function<void()> afterwards);
    float callTeammate(Character* character, bool isRevive, float delay, ActionEffect* appearEffect);
    float putTeammateToTheFront(Character* character);
    float resetTeammatePos(float delay);
    float regroup(bool animated, float delay);
    float pickThe1stTeammate();  // 0 for a side without characters.

    // Health. A negative `*delta` hurts. It is written back as 0 when the hit is blocked, and as the remainder when
    // it uses up the bonus points.
    int getMaxTotalHP() const { return maxTotalHP; }
    int getTotalHP() const { return totalHP; }
    float setTotalHP(int* delta, bool ignoreSafetyNet, _attributeTypes attribute, ActionEffect* perCharacterEffect,
                     ActionEffect* afterEffect);
    // A net that protects blocks all damage for `value` turns; any other absorbs `value` points.
    float setSafetyNet(int value, bool protects, ActionEffect* effect);
    int getSafetyNetValue() const { return safetyNetValue; }
    // Plays a copy of the bundle, if any, on each character on the board, with sounds for the front one.
    float playOnTeammates(const ActionEffect* effect);

    // Lasting actions.
    const std::vector<Ref<TurnBaseAction>>& getTurnBaseActions() const { return turnBaseActions; }
    void addTurnBaseAction(TurnBaseAction* lasting);
    void useTurnBaseAction();  // Runs the next one, or ends the phase.
    float removeTurnBaseAction(TurnBaseAction* lasting, bool playAfterEffect);
    void updateTurnBaseActionIconPos(bool playEffect, bool onSafetyNet);
    // A status icon on this side of the HUD, and the number in its corner.
    Skeleton* addStatusIcon() const;
    Label* addStatusCounter(Skeleton* icon, int value) const;
    void stopTeamNextAction() { isTeamActionStopped = true; }
    bool getIsTeamActionStopped() const { return isTeamActionStopped; }
    void resetIsActionStopped() { isTeamActionStopped = false; }

    // Cards.
    const std::vector<Ref<Magic>>& getMagics() const { return magics; }
    int cardsLeft() const;
    int getAndUseCardResult();  // -1 when the card order is empty.
    // The card of that index while it is still in the deck, else null.
    Character* findCharacterCard(int cardResult) const;
    Magic* findMagicCard(int cardResult) const;
    void randomNextActionIfResultIsOne();
    void useCharacterCard(Character* character, bool continueAfterCard);
    void useMagic(Magic* magic);  // Null casts the pending one.
    void dropPendingMagic() { pendingMagic = nullptr; }
    void removeMagic(Magic* magic);
    void setCardAnimationDetails(int cardsLeft, int face);
    // Keeps a pressed card on show, then calls `cardOutAction`. In that round of the first tutorial its script decides
    // when.
    void holdShownCard(float pressLength, int tutorialRound, std::function<void()> cardOutAction);

    // Reroll items; only the player has any.
    bool getIfHaveRerollItemOrNot() const { return rerollItemCount > 0; }
    void showRerollItemCountDisplayOrNot(bool show);
    void beforeUseRerollItem();
    void useRerollItem();
    void refundRerollItem() { ++rerollItemCount; }

    // What this side has done to others, for the battle's report.
    void addKillCount(int count) { killCount += count; }
    void addDamageCount(int count) { damageCount += count; }
    void addHealCount(int count) { healCount += count; }
    int getKillCount() const { return killCount; }
    int getDamageCount() const { return damageCount; }
    int getHealCount() const { return healCount; }

    // On the battle's HUD layer. All start hidden; the battle shows and places the first seven.
    Ref<Skeleton> hpBarAnimation;
    Ref<ClippingNode> hpBarClipper;
    Ref<Label> totalHPLabel;
    Ref<Sprite> profilePicture;
    Ref<ClippingNode> profilePictureClipper;
    Ref<Label> teamNameLabel;
    Ref<Skeleton> currentPlayerEffect;
    Ref<Skeleton> safetyNetIcon;
    Ref<Label> safetyNetLabel;
    Ref<Label> rerollCountLabel;
    Ref<Skeleton> cardDeckAnimation;
    Ref<Label> cardDeckHintLabel;

private:
    void dealCards(const std::vector<int>& heroIds, const std::vector<int>& heroLevels,
                   const std::vector<int>& magicIds);
    void addHealthBar();
    void addProfile(const std::string& name);
    void onTutorialEvent(const std::string& trigger);

    float showReactions(int delta, bool isHit, ActionEffect* perCharacterEffect, ActionEffect* afterEffect);
    void flyNumber(int delta);
    void showHealth();
    void showSafetyNetValue(int value);
    void clearSafetyNet();
    void endTurnBaseActions();

    bool isScriptedRound(int round) const;
    void skipCardWait();
    void pressCard();
    void sendCardOut();
    void onCardArrived();
    void finishCard();

    _teamTypes teamType;
    std::vector<Ref<Character>> notAppearedTeammates;
    std::vector<Ref<Character>> appearedTeammates;
    bool firstTeammatePicked = false;

    int maxTotalHP = 0;
    int totalHP = 0;
    int safetyNetValue = 0;
    bool safetyNetProtects = false;
    int safetyNetIconIndex = -1;  // Its place in the row of status icons.

    std::vector<Ref<TurnBaseAction>> turnBaseActions;
    int turnBaseActionIndex = 0;  // The next to run in this turn.
    bool isTeamActionStopped = false;

    std::vector<Ref<Magic>> magics;
    std::deque<int> cardOrder;
    Ref<Magic> pendingMagic;  // Waits for the server's consent.
    Ref<Character> cardCharacter;
    DeckReveal cardReveal;
    Ref<Action> cardWaitAction;
    Ref<Action> cardPressAction;
    Ref<Action> cardShowAction;  // Set only while it waits for the tutorial.
    bool continueAfterCard = false;
    bool canTapCard = false;

    Weak<Listener> touchListener;  // Lets a tap skip the wait for a drawn card.
    Weak<Listener> tutorialEventListener;

    int rerollItemCount = 0;
    int killCount = 0;
    int damageCount = 0;
    int healCount = 0;
};

}  // namespace qm

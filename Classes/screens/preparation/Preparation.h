// The first step before a battle: the player picks a stored team and three magic cards, while the server finds helpers
// and an opponent. OK puts the second step on top of this one.
#pragma once

#include <vector>

#include "battle/CharacterCard.h"
#include "battle/MagicCard.h"
#include "net/EventType.h"
#include "screens/preparation/MagicPanel.h"
#include "screens/preparation/PreparationStep.h"
#include "screens/preparation/TeamCarousel.h"

namespace qm {

class Card;
class FirstVisitOverlay;

class Preparation : public PreparationStep {
public:
    static Scene* createScene(int storyId);
    static Preparation* create(int storyId);
    explicit Preparation(int storyId) : PreparationStep(storyId) {}
    bool init();

    void onEnter() override;
    void update(float dt) override;
    void notify(PelkoComm* link) override;

private:
    void playIn() override;
    void playOut() override;
    bool isLoaded() const override { return unanswered.empty(); }
    void didOpen() override;
    void askAgain() override;
    void willLeave() override;
    void goBack() override;
    void goOn() override;

    bool onTouchBegan(Vec2 point);
    void onTouchMoved(Vec2 point, Vec2 step);
    void onTouchEnded(Vec2 point);

    // Holding a finger on a card shows it in full; on the panel it lifts the card first.
    bool beginHold(Vec2 point);
    void holdForDetails(int cardId);
    void holdPanelCard(int index, Vec2 point);
    bool breaksHold(Vec2 point, Vec2 step) const;
    void finishHold(int cardId);
    float showCardDetails(int cardId);  // Returns the length of its entrance.
    void hideCardDetails();
    Card* shownCard() const;  // The hero's card first, then the magic card's; null when neither is shown.

    TeamCarousel teams;
    MagicPanel magic;
    Weak<FirstVisitOverlay> lesson;
    Weak<CharacterCard> heroCardView;
    Weak<MagicCard> magicCardView;
    std::vector<EVENT_TYPE> unanswered;

    Weak<Action> holdAction;
    int pressedHero = kNoIndex;  // A place in the chosen team.
    int pressedSlot = kNoIndex;  // This and the next are panel indexes.
    int pressedCell = kNoIndex;
    bool pickArmed = false;  // Until the pressed cell's card is lifted.
};

}  // namespace qm

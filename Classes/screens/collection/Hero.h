// The hero catalogue: every hero of the game at the top level, and how to win those that the player lacks.
#pragma once

#include "screens/collection/CollectionScreen.h"
#include "screens/collection/HeroGrid.h"
#include "screens/collection/HeroPanel.h"

namespace qm {

class Hero : public CollectionScreen {
public:
    static Hero* create();
    bool init();

    void onEnter() override;
    void update(float dt) override;
    void notify(PelkoComm* link) override;

private:
    struct Entry {
        HeroSheet sheet;
        int unlockTextId = 0;
        bool hasRecord = false;  // In the player's hero list; without one, nothing is known of the next two.
        bool locked = false;
        int quantity = 0;

        bool isOwned() const { return !locked && quantity > 0; }
        bool isLacking() const { return hasRecord && !isOwned(); }
    };

    void setupServerData();
    void createScrollView();
    void createContent();
    void addCell(const Entry& hero);
    void updateTextPosition();
    void onBoardAnimationEnd();

    void select(int cell);
    void showDetails(const Entry& hero);
    void characterCardAnimation();

    bool onTouchBegan(Vec2 point) override;
    void onTouchEnded(Vec2 point) override;
    void onCardHeld() override { characterCardAnimation(); }
    void playContentOut() override;

    std::vector<Entry> heroes;
    HeroGrid grid;
    std::vector<Ref<Skeleton>> selectors;
    HeroPanel panel;
    Ref<Label> conditionLabel;
    Vec2 touchBeganPoint;
    int selectedHeroID = 0;
    int selectedHeroQty = 0;  // Of the hero under the finger.
};

}  // namespace qm

// The magic list: every magic card with the number that the player holds, and the details of the selected one.
#pragma once

#include "screens/collection/CardGrid.h"
#include "screens/collection/CollectionScreen.h"

namespace qm {

class Magic_UI : public CollectionScreen {
public:
    static Magic_UI* create();
    bool init();

    void onEnter() override;
    void update(float dt) override;

private:
    struct Holding {
        int magicId;
        int quantity;  // Below 0: unlimited.
    };

    void setupServerData();
    void createScrollView();
    void createContent();
    void addCheckers();
    void addHolding(const Holding& holding, Skeleton* base);
    void addDetails();
    void updateTextPosition() { followers.update(); }

    void select(int cell, int starZ);
    void showStars(int count, int z);
    void magicCardAnimation();

    bool onTouchBegan(Vec2 point) override;
    void onTouchEnded(Vec2 point) override;
    void onCardHeld() override { magicCardAnimation(); }
    void playContentOut() override;

    std::vector<Holding> holdings;
    CardGrid grid;
    std::vector<Ref<Skeleton>> selectors;
    Ref<Sprite> detailIcon;
    Ref<Label> nameLabel;
    Ref<Label> descriptionLabel;
    std::vector<Ref<Skeleton>> stars;
    int selectedMagicID = 0;
};

}  // namespace qm

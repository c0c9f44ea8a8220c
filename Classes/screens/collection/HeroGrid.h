// A grid of heroes: each cell has the hero's colour, and the hero's icon cut to a square.
#pragma once

#include "engine/Sprite.h"
#include "screens/collection/CardGrid.h"
#include "screens/collection/HeroSheet.h"

namespace qm {

class HeroGrid : public CardGrid {
public:
    // What an icon shows before it is given its hero.
    static constexpr const char* kPlaceholderIcon = "ui_card/png_icon/icon-01-archer.png";

    void create(Node* layer, float viewHeight, float containerTop, int heroCount);
    void addCell();
    void showHero(int cell, const HeroSheet& hero);
    void setDimmed(int cell, bool dimmed);
    void placeIcons();

    // A row of stars across the cell, `height` above its base's origin.
    void addStars(int cell, int count, float height);
    void removeStars();
    void playOut();

private:
    std::vector<Ref<Sprite>> icons;
    std::vector<Ref<Skeleton>> stars;
};

}  // namespace qm

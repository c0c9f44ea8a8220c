// The lower half of the first preparation step: the player's magic cards on a scrolling checkerboard, and above it the
// three slots that go into battle. A card gets into a slot by being picked, lifted and dropped there.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "screens/preparation/PreparationKit.h"

namespace qm {

class MagicPanel {
public:
    void build(Node* screen);
    void update();
    void playIn();
    void playOut();

    std::vector<int> chosenIds() const;
    void storeChoice() const;

    // Points are in the screen's space. Cards are told by their index on the panel; kNoIndex is none.
    int cardInSlotAt(Vec2 point) const;
    int cardInCellAt(Vec2 point) const;
    int idOf(int index) const { return panelIds[index]; }
    bool isInSlot(int index) const;

    // A pick makes a hidden copy of the card, which a lift shows. Without a pick the others do nothing.
    void pick(int index, Vec2 point);
    void lift();
    void dragTo(Vec2 point);
    void dropAt(Vec2 point);
    void putBack();

private:
    static constexpr int kSlots = 3;

    static std::vector<int> startingChoice();
    void listCards();
    void buildBoard();
    void addIcon(int index, Skeleton* cell);
    void fillSlots();
    void putInSlot(int slot, int index);
    void showAvailability();
    void playOnBoard(const char* animation);
    int slotAt(Vec2 point) const;
    bool isLifted() const { return draggedCopy && draggedCopy->isVisible(); }

    Ref<Skeleton> magicSkeleton;
    Ref<Label> heading;
    Ref<ScrollView> magicScrollView;
    bool scrolls = false;
    std::vector<Ref<Skeleton>> panelCells;  // From the top left, row by row; card k sits in cell k.
    // By panel card, the k-th in cell k.
    std::vector<int> panelIds;
    std::vector<int> panelCounts;  // Copies left on the panel, or -1 for an unlimited card.
    std::vector<int> panelStars;
    std::vector<int> ownedCounts;  // The copies that the player has.
    std::vector<std::string> panelPictures;
    std::vector<Ref<Sprite>> panelIcons;
    std::vector<Ref<Node>> panelCountNodes;  // The count's label, or the picture of an unlimited card.
    // By slot.
    std::array<int, kSlots> slotPanelIndex{kNoIndex, kNoIndex, kNoIndex};
    std::array<Ref<Sprite>, kSlots> slotSprites;
    std::array<std::vector<Ref<Skeleton>>, kSlots> slotStars;
    BoneFollowers followers;

    int pickedIndex = kNoIndex;
    Ref<Sprite> draggedCopy;
};

}  // namespace qm

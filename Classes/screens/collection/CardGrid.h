// The scrolling grid of five columns in which the collection screens list their cards.
#pragma once

#include <optional>
#include <vector>

#include "engine/ScrollView.h"
#include "engine/Skeleton.h"

namespace qm {

// The tint of a card that the player lacks or cannot pick.
constexpr Color kUnavailable{80, 80, 80};

class CardGrid {
public:
    static constexpr int kColumns = 5;
    static constexpr float kCellSize = 210;

    struct Looks {
        const char* base;      // Each cell's skeleton, whose bone "checker" is the middle of the cell.
        const char* baseSlot;  // Gives the cell's size.
        Rect view;
        int spareRows;
        float containerTop;  // Where the first row hangs before any scrolling.
    };

    // Makes the view, with room for that many cards and no cells yet.
    void create(Node* layer, const Looks& looks, int cardCount);
    Skeleton* addBase();
    void playOut(int track);

    int cellCount() const { return rowCount * kColumns; }
    Node* container() const { return view->container(); }
    // Which of the first `count` cells the player sees at a point of the screen.
    std::optional<int> cellAt(Vec2 point, int count) const;

    Ref<ScrollView> view;
    std::vector<Ref<Skeleton>> bases;

private:
    Looks looks_{};
    int rowCount = 0;
};

}  // namespace qm

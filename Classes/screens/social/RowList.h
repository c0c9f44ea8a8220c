// What the friend list and the inbox's list share: a view that scrolls up and down and ends above the back button, and
// rows with labels that follow their bones.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/ScrollView.h"
#include "ui/BoneFollowers.h"

namespace qm {

class RowList : public ScrollView {
protected:
    // What a row does while it is in view. Its followers are placed in every frame only while some of the row is in
    // view, and `firstTime` runs the first time that it is: a long list must neither move every label of every row in
    // every frame nor send for every row's picture at once. Nor does it draw every row in every frame: what the row
    // shows goes into `row`, which is drawn only near the view.
    struct InSight {
        Ref<Node> row;
        BoneFollowers followers;
        std::function<void()> firstTime;
    };

    // The view's left edge, width and upper edge, on the screen.
    RowList(float left, float width, float top);

    // Sizes the content, and puts its lower left corner at that point of the screen.
    void placeContent(Size size, Vec2 corner);
    // A point of the screen among the rows; nothing where they are hidden or cut off.
    std::optional<Vec2> pointInSight(Vec2 point) const;

    // For the row that covers the content from `bottom` to `top`.
    InSight& addRowStretch(float bottom, float top);
    // Once the rows are built, so that no label waits off its bone.
    void placeAllRows();
    // In every frame, and whenever the content moves.
    void placeRowsInSight();

    void scrolled() override;

private:
    struct Stretch {
        float top;
        InSight sight;
    };
    std::multimap<float, Stretch> rows_;  // By their lower edges.
    float tallest_ = 0;
    std::vector<InSight*> drawn_;
};

}  // namespace qm

// What the friend list and the inbox's list share: a view that scrolls up and down and ends above the back button, with
// labels that follow the rows' bones.
#pragma once

#include <optional>

#include "engine/ScrollView.h"
#include "ui/BoneFollowers.h"

namespace qm {

class RowList : public ScrollView {
protected:
    // The view's left edge, width and upper edge, on the screen.
    RowList(float left, float width, float top);

    // Sizes the content, and puts its lower left corner at that point of the screen.
    void placeContent(Size size, Vec2 corner);
    // A point of the screen among the rows; nothing where they are hidden or cut off.
    std::optional<Vec2> pointInSight(Vec2 point) const;

    BoneFollowers followers;
};

}  // namespace qm

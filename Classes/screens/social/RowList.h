// What the friend list and the inbox's list share: a view that scrolls up and down and ends above the back button, with
// labels that follow the rows' bones, and rows that send for their pictures only once they come into view.
#pragma once

#include <functional>
#include <map>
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

    // Runs `ask` once, as soon as some of the stretch from `bottom` to `top` of the content lies within the view: a
    // long list must not send for every row's picture at once.
    void whenInSight(float bottom, float top, std::function<void()> ask);
    // Once the rows are built. Later the view does it itself whenever its content moves.
    void askRowsInSight();

    void scrolled() override;

    BoneFollowers followers;

private:
    struct Waiting {
        float top;
        std::function<void()> ask;
    };
    std::multimap<float, Waiting> waiting_;  // By the lower edges of their stretches.
    float tallest_ = 0;
};

}  // namespace qm

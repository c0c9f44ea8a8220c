/*
 * Builds a scroll view with room for rows of five cells, fills it one skeleton at a time and maps
 * a point of the screen back to a cell. create() must come first, since the row count and looks it
 * stores place each later cell. A cell's number is its place in `bases`, so the order of adding is
 * the order on screen.
 */
#include "screens/collection/CardGrid.h"

#include "engine/Director.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr float kFirstRowDrop = 1200;  // From the window's middle plus the height of all rows.
constexpr float kFooterTop = 212;      // The board's strip behind the buttons covers the cells below this.

}  // namespace

void CardGrid::create(Node* layer, const Looks& looks, int cardCount) {
    looks_ = looks;
    // Rounds up: 11 cards need (11 + 4) / 5 = 3 rows, before the spare ones.
    rowCount = (cardCount + kColumns - 1) / kColumns + looks.spareRows;
    view = layer->add(ScrollView::create(looks.view.size()));
    view->setPosition(looks.view.origin());
    view->setDirection(ScrollView::Direction::Vertical);
    view->setContentSize({kColumns * kCellSize, rowCount * kCellSize - looks.view.y});
    view->setContentOffset({0, looks.containerTop - rowCount * kCellSize});
}

Skeleton* CardGrid::addBase() {
    const int index = std::ssize(bases);
    const Vec2 first = Director::winCentre() + Vec2{0, rowCount * kCellSize - kFirstRowDrop - looks_.view.y};
    Skeleton* base = UI_Manager::loadSkeleton(container(), looks_.base, first);
    const Size size = UI_Manager::getSpineSize(base, "checker", looks_.baseSlot);
    // Cell 7 lands in column 2 of row 1, both counted from 0.
    base->setPosition(first + Vec2{index % kColumns * size.width, -(index / kColumns) * size.height});
    return bases.emplace_back(base);
}

void CardGrid::playOut(int track) {
    for (Skeleton* base : bases) base->play(track, "out");
}

std::optional<int> CardGrid::cellAt(Vec2 point, int count) const {
    if (point.y < kFooterTop || point.y > looks_.view.top()) return std::nullopt;
    // The container's position carries the scroll, so taking it off gives the coordinates in which
    // the cells were placed.
    const Vec2 inGrid = point - view->position() - container()->position();
    const SkeletonButton cell{"checker", looks_.baseSlot};
    for (int index = 0; index < count && index < std::ssize(bases); ++index) {
        if (cell.isHit(bases[index], inGrid)) return index;
    }
    return std::nullopt;
}

}  // namespace qm

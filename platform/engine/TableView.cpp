/*
 * Shows a scrolled list with cells only for the rows in sight, and keeps those that scroll away
 * for reuse. Reloading adds the row heights up into running ends; each scroll searches these for
 * the first and last row in sight, retires the cells outside and asks the source for the missing
 * ones.
 */
#include <algorithm>

#include "engine/ScrollView.h"

namespace qm {

TableCell* TableCell::create() {
    return make<TableCell>();
}

TableView* TableView::create(Size viewSize, Source source) {
    return make<TableView>(viewSize, std::move(source));
}

TableView::TableView(Size viewSize, Source source) : ScrollView(viewSize), source_(std::move(source)) {
    setDirection(Direction::Vertical);
    setContentSize(viewSize);
}

void TableView::onEnter() {
    ScrollView::onEnter();
    if (!loaded_) reloadData();
}

void TableView::reloadData() {
    loaded_ = true;
    retireCellsOutside(0, -1);
    cellEnds_.clear();
    float height = 0;
    for (int index = 0, count = source_.cellCount(); index < count; ++index) {
        cellEnds_.push_back(height += source_.cellSize(index).height);
    }
    const Vec2 fromTop = contentOffset() - minOffset();
    setContentSize({viewSize().width, height});
    setContentOffset(clamped(minOffset() + fromTop));
    showCellsInSight();
}

TableCell* TableView::dequeueCell() {
    if (spareCells_.empty()) return nullptr;
    // Held here until the next dequeue, since the cell has left the spare list and has no parent
    // yet.
    dequeued_ = std::move(spareCells_.back());
    spareCells_.pop_back();
    return dequeued_;
}

void TableView::scrolled() {
    showCellsInSight();
    ScrollView::scrolled();
}

void TableView::tapped(Vec2 pointInContainer) {
    // indexAt gives 0 above the first cell, so without the height check a tap up there could count
    // as one on that cell.
    if (!source_.cellTapped || pointInContainer.y > contentSize().height) return;
    const auto shown = shownCells_.find(indexAt(pointInContainer.y));
    if (shown != shownCells_.end()) source_.cellTapped(Ref(shown->second));
}

// 0 above the first cell, and the number of cells below the last.
int TableView::indexAt(float y) const {
    // With ends 40 and 100, y 70 is 30 from the top and gives cell 0; y 60 is 40 from it and
    // already gives cell 1.
    return static_cast<int>(std::ranges::upper_bound(cellEnds_, contentSize().height - y) - cellEnds_.begin());
}

void TableView::showCellsInSight() {
    const float bottom = -contentOffset().y;
    const int first = indexAt(bottom + viewSize().height);
    const int last = std::min(indexAt(bottom), static_cast<int>(cellEnds_.size()) - 1);
    // Retiring comes first, so that cellAt can take up the cells just freed through dequeueCell.
    retireCellsOutside(first, last);
    for (int index = first; index <= last; ++index) {
        TableCell* cell = shownCells_.contains(index) ? nullptr : source_.cellAt(index);
        if (!cell) continue;
        cell->index_ = index;
        cell->setPosition(0, contentSize().height - cellEnds_[index]);
        shownCells_[index] = cell;
        addChild(cell);
    }
}

void TableView::retireCellsOutside(int first, int last) {
    std::erase_if(shownCells_, [&](const auto& shown) {
        if (shown.first >= first && shown.first <= last) return false;
        // The spare list takes its reference before the parent lets go of the cell.
        spareCells_.emplace_back(shown.second)->removeFromParent(false);
        return true;
    });
}

}  // namespace qm

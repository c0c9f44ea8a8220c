#include "screens/social/RowList.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qm {
namespace {
constexpr float kRoomForBackButton = 220;
}

RowList::RowList(float left, float width, float top) : ScrollView({width, top - kRoomForBackButton}) {
    setDirection(Direction::Vertical);
    setPosition(left, kRoomForBackButton);
}

void RowList::placeContent(Size size, Vec2 corner) {
    setContentSize(size);
    setContentOffset(corner - position());
}

std::optional<Vec2> RowList::pointInSight(Vec2 point) const {
    const Vec2 inView = point - position();
    if (!isVisible() || inView.y < 0 || inView.y >= viewSize().height) return std::nullopt;
    return inView - contentOffset();
}

RowList::InSight& RowList::addRowStretch(float bottom, float top) {
    tallest_ = std::max(tallest_, top - bottom);
    InSight& sight = rows_.emplace(bottom, Stretch{.top = top})->second.sight;
    sight.row = add(Node::create());
    sight.row->setDrawn(false);
    return sight;
}

void RowList::placeAllRows() {
    for (auto& [bottom, stretch] : rows_) stretch.sight.followers.update();
    placeRowsInSight();
}

void RowList::placeRowsInSight() {
    const float viewBottom = -contentOffset().y;
    const float viewTop = viewBottom + viewSize().height;
    std::vector<std::function<void()>> firstSeen;
    std::vector<InSight*> drawn;
    // Only a row whose lower edge lies at most the tallest row's height below the view can reach into it. One more
    // row's height on either side is drawn, as a row's art may stand out a little beyond its stretch.
    const auto near = rows_.lower_bound(viewBottom - 2 * tallest_);
    for (auto it = near; it != rows_.end() && it->first < viewTop + tallest_; ++it) {
        InSight& sight = it->second.sight;
        drawn.push_back(&sight);
        if (it->first >= viewTop || it->second.top <= viewBottom) continue;
        sight.followers.update();
        if (sight.firstTime) firstSeen.push_back(std::exchange(sight.firstTime, nullptr));
    }
    for (InSight* sight : drawn_) sight->row->setDrawn(false);
    for (InSight* sight : drawn) sight->row->setDrawn(true);
    drawn_ = std::move(drawn);
    // Last, for they may change the list.
    for (const auto& run : firstSeen) run();
}

void RowList::scrolled() {
    ScrollView::scrolled();
    placeRowsInSight();
}

}  // namespace qm

#include "screens/social/RowList.h"

#include <algorithm>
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

void RowList::whenInSight(float bottom, float top, std::function<void()> ask) {
    tallest_ = std::max(tallest_, top - bottom);
    waiting_.emplace(bottom, Waiting{top, std::move(ask)});
}

void RowList::askRowsInSight() {
    const float viewBottom = -contentOffset().y;
    const float viewTop = viewBottom + viewSize().height;
    std::vector<std::function<void()>> due;
    // Only a stretch whose lower edge lies at most the tallest stretch's height below the view can reach into it.
    for (auto it = waiting_.lower_bound(viewBottom - tallest_); it != waiting_.end() && it->first < viewTop;) {
        if (it->second.top > viewBottom) {
            due.push_back(std::move(it->second.ask));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    // Last, for they may change the list.
    for (const auto& ask : due) ask();
}

void RowList::scrolled() {
    ScrollView::scrolled();
    askRowsInSight();
}

}  // namespace qm

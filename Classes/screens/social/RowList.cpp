#include "screens/social/RowList.h"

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

}  // namespace qm

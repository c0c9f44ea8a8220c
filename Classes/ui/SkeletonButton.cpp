#include "ui/SkeletonButton.h"

#include "ui/UI_Manager.h"

namespace qm {

Rect SkeletonButton::box(Skeleton* skeleton) const {
    return UI_Manager::getSpineBoundingBox(skeleton, bone, slot, size.width, size.height, anchor);
}

bool SkeletonButton::isHit(Skeleton* skeleton, Vec2 point) const {
    return skeleton && box(skeleton).contains(point);
}

bool SkeletonButton::isShown(Skeleton* skeleton) const {
    return skeleton && skeleton->slot(slot).a == 1;
}

void SkeletonButton::setShown(Skeleton* skeleton, bool shown) const {
    skeleton->slot(slot).a = shown ? 1 : 0;
}

}  // namespace qm

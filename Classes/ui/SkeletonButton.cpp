/*
 * Answers for a button by its bone and slot: where it is, whether it can be drawn, and whether it
 * is hit or shown.
 */
#include "ui/SkeletonButton.h"

#include "ui/UI_Manager.h"

namespace qm {

Rect SkeletonButton::box(Skeleton* skeleton) const {
    return UI_Manager::getSpineBoundingBox(skeleton, bone, slot, size.width, size.height, anchor);
}

bool SkeletonButton::isHit(Skeleton* skeleton, Vec2 point) const {
    if (!skeleton) return false;
    const Rect hitBox = box(skeleton);
    return hitBox.width > 0 && hitBox.height > 0 && hitBox.contains(point);
}

bool SkeletonButton::isDrawable(Skeleton* skeleton) const {
    return skeleton && skeleton->hasSlot(slot) &&
           (skeleton->slot(slot).attachment || skeleton->standInAttachment(slot));
}

bool SkeletonButton::closesOn(Skeleton* skeleton, Vec2 point) const {
    return skeleton && (!isDrawable(skeleton) || isHit(skeleton, point));
}

bool SkeletonButton::isShown(Skeleton* skeleton) const {
    // Only full alpha counts: a slot at 0.5, halfway through a fade, is not shown.
    return skeleton && skeleton->slot(slot).a == 1;
}

void SkeletonButton::setShown(Skeleton* skeleton, bool shown) const {
    skeleton->slot(slot).a = shown ? 1 : 0;
}

}  // namespace qm

// A button drawn in a skeleton: the slot that shows it and the bone that places its hit box.
#pragma once

#include "engine/Geometry.h"

namespace qm {

class Skeleton;

struct SkeletonButton {
    const char* bone;
    const char* slot;
    Vec2 anchor = Anchor::Centre;
    Size size{-1, -1};  // A width of -1 takes the size of the slot's attachment.

    // In the space of the skeleton's parent. A null skeleton, or a box of no size, is never hit.
    Rect box(Skeleton* skeleton) const;
    bool isHit(Skeleton* skeleton, Vec2 point) const;

    // Whether the skeleton has the slot and something for it to show: a damaged one may lack both.
    bool isDrawable(Skeleton* skeleton) const;
    // For the button that closes a pop-up: a tap on its box, or any tap where the pop-up cannot draw it, so that a
    // damaged pop-up still goes away with the player's next tap. A button that spends or confirms is only hit.
    bool closesOn(Skeleton* skeleton, Vec2 point) const;

    // Buttons that come and go do so by their slot's alpha.
    bool isShown(Skeleton* skeleton) const;
    void setShown(Skeleton* skeleton, bool shown) const;
};

// "ui/btn-back" and "ui/btn-ok".
constexpr SkeletonButton kBackButton{"btn", "_images/ui/btn-white-L", Anchor::Left};
constexpr SkeletonButton kOkButton{"touch", "_images/ui/btn-orange-R", Anchor::Left};
// Where the set-up pose of "ui/btn-back" puts its button, from the middle of the window: the way back stays there when
// that skeleton cannot be read.
constexpr Rect kBackPlace{-435 - 145, -888 - 68, 290, 136};

// The alert boxes: one button in the centre, or a pair.
constexpr SkeletonButton kCentreButton{"btn-centre", "_images/ui/btn-orange"};
constexpr SkeletonButton kLeftButton{"btn-left", "_images/ui/btn-white"};
constexpr SkeletonButton kRightButton{"btn-right", "_images/ui/btn-orange2"};

}  // namespace qm

// The closed pack on its stage, which the player slices open with a downward swipe.
#pragma once

#include <functional>
#include <optional>

#include "engine/Label.h"
#include "engine/Skeleton.h"
#include "ui/BoneFollowers.h"

namespace qm {

class PackStage : public Layer {
public:
    static constexpr const char* kBackdrop = "ui_draw/draw_fx/UI_draw_bg";

    struct SwipePoints {
        int before;
        int after;
    };
    struct Setup {
        int pack = 1;                            // From 1.
        std::optional<SwipePoints> swipePoints;  // A card that was won brings none.
        std::function<void()> appeared;
        std::function<void()> sliced;
        std::function<void()> opened;
    };

    static PackStage* create(Setup setup);
    explicit PackStage(Setup setup);
    bool init();

    void drag(Vec2 point, float step);
    // A swipe that stops short of the line's end still counts.
    void release();
    void setOpeningPaused(bool paused);
    // The light in which the card turns over.
    void flash(bool isRare);

    void update(float dt) override;

private:
    Skeleton* addPart(const char* name, int z = 0);
    void buildSwipePoints();
    void onPackAnimationComplete(int track);
    void slice(bool withFlyInSound);

    Setup setup;
    Ref<Skeleton> pack;
    Ref<Skeleton> cursor;
    Ref<Skeleton> line;
    Ref<Skeleton> appearEffect;
    Ref<Skeleton> swipePointSkeleton;
    Ref<Skeleton> collectEffect;
    BoneFollowers followers;

    bool hasAppeared = false;
    bool isHintPlayed = false;
    bool isSwiped = false;
    float idleTimer = 0;
    float dragTotal = 0;
};

}  // namespace qm

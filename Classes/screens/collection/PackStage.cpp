/*
 * Plays the opening of a card pack: it appears, the player drags downwards to cut it, and it
 * swipes open. The flags hasAppeared and isSwiped mark these steps, and drags count only between
 * them. The owner passes in touches through drag and release, and hears of progress through the
 * callbacks appeared, sliced and opened, in that order.
 */
#include "screens/collection/PackStage.h"

#include "engine/Director.h"
#include "screens/collection/CardReveal.h"
#include "ui/LabelStyle.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kPackSkins = 4;
constexpr int kHintTrack = 1;
constexpr int kOpeningTrack = 3;
constexpr float kHintDelay = 1;

constexpr Vec2 kLineOffset{-250, 570};
constexpr const char* kLineEnd = "line_bottom";
constexpr float kLineStartY = -2;
constexpr float kLineEndY = -266;
constexpr float kDragPerLineUnit = 3.5f;

constexpr float kSwipePointsDelay = 0.2f;
constexpr float kFlyInLead = 0.1f;
constexpr LabelStyle kSwipePointsStyle{
    .english = {Font::Black, 48, -10, {{31, 31, 31}, 6}}, .anchor = Anchor::BottomRight, .hidden = true};

std::string timesText(int count) {
    return "x" + std::to_string(count);
}

}  // namespace

PackStage* PackStage::create(Setup setup) {
    return makeAndInit<PackStage>(std::move(setup));
}

PackStage::PackStage(Setup setup) : setup(std::move(setup)) {}

bool PackStage::init() {
    UI_Manager::loadSkeleton(this, kBackdrop, Director::winCentre());
    pack = addPart("UI_draw");
    // Packs with a number outside 1 to 4 have no skin of their own and keep the default one.
    if (setup.pack >= 1 && setup.pack <= kPackSkins) pack->setSkin("pack" + std::to_string(setup.pack));
    showPlaying(pack, "appear");
    pack->onComplete([this](int track) { onPackAnimationComplete(track); });

    cursor = addPart("UI_draw_cursor");
    cursor->play(0, "animation");
    line = addPart("UI_draw_line");
    line->setPosition(Director::winCentre() + kLineOffset);
    followers.add(cursor.get(), line, kLineEnd);

    appearEffect = addPart("vfx_draw_appear", 1);
    showPlaying(appearEffect, "animation");
    buildSwipePoints();
    scheduleUpdate();
    return true;
}

Skeleton* PackStage::addPart(const char* name, int z) {
    Skeleton* part = UI_Manager::loadSkeleton(this, std::string("ui_draw/draw_fx/") + name, Director::winCentre(), z);
    part->setVisible(false);
    return part;
}

void PackStage::buildSwipePoints() {
    swipePointSkeleton = addPart("swipe-point");
    swipePointSkeleton->play(0, "idle", true);
    collectEffect = addPart("vfx-swipe-collect");
    // Without swipe points the effect is made transparent but kept, because slice still plays it
    // and takes the time of a sound from its length.
    if (!setup.swipePoints) return collectEffect->setOpacity(0);

    swipePointSkeleton->setVisible(true);
    Label* label = addLabel(this, timesText(setup.swipePoints->before), kSwipePointsStyle);
    followers.add(label, swipePointSkeleton, "swipe_point_txt");
    label->runAction(act::sequence({act::delay(kSwipePointsDelay), act::show()}));
    // The count changes from the old number to the new one when the collecting effect ends.
    collectEffect->onEnd([this, label](int) { label->setText(timesText(setup.swipePoints->after)); });
}

void PackStage::onPackAnimationComplete(int track) {
    // Tells the steps apart by name, since the hint's animations complete here too and must be
    // ignored.
    const std::string_view animation = pack->animationOn(track);
    if (animation == "appear") {
        hasAppeared = true;
        setup.appeared();
    } else if (animation == "swipe") {
        pack->setVisible(false);
        setup.opened();
    }
}

void PackStage::update(float dt) {
    followers.update();
    // The hint comes once, after a second of waiting, and not at all if a drag or the cut came
    // first.
    if (!hasAppeared || dragTotal != 0 || isHintPlayed || isSwiped) return;
    idleTimer += dt;
    if (idleTimer < kHintDelay) return;
    isHintPlayed = true;
    pack->play(kHintTrack, "preview", true);
}

void PackStage::drag(Vec2 point, float step) {
    // Only downward steps count, so dragTotal never rises above 0 and the end of the line never
    // moves back up.
    if (step >= 0 || !hasAppeared || isSwiped) return;
    if (!line->isVisible()) {
        cursor->setVisible(true);
        line->setVisible(true);
        // Uses the hint's track, so it replaces a "preview" that is still looping.
        pack->play(kHintTrack, "preview2");
    }
    const Size window = Director::winSize();
    if (!Rect{0, 0, window.width, window.height}.contains(point)) return;
    Bone& end = line->bone(kLineEnd);
    // A step of -35 lowers the end by 10. The 264 units from kLineStartY to kLineEndY take a drag
    // of 924.
    end.y += step / kDragPerLineUnit;
    dragTotal += step;
    if (end.y <= kLineEndY) slice(true);
}

void PackStage::release() {
    // Letting go after even a short drag opens the pack as well, only without the fly-in sound.
    // After a full drag isSwiped is set already, which prevents a second cut.
    if (!isSwiped && dragTotal < 0) slice(false);
}

void PackStage::slice(bool withFlyInSound) {
    isSwiped = true;
    dragTotal = 0;
    pack->play(kOpeningTrack, "swipe");
    const float collecting = showPlaying(collectEffect, "animation");
    if (withFlyInSound) {
        // Timed to start 0.1 s before the collecting effect ends.
        after(collecting - kFlyInLead, [] { UI_Manager::playSound("Card Draw/card_draw_fly_in_card_deck.m4a"); });
    }
    swipePointSkeleton->play(0, "get-point");
    line->setVisible(false);
    cursor->setVisible(false);
    line->bone(kLineEnd).y = kLineStartY;
    UI_Manager::playSound("Card Draw/card_draw_slice_pack.m4a");
    setup.sliced();
}

void PackStage::setOpeningPaused(bool paused) {
    // Stops only the track of the "swipe" animation. While it is paused the animation cannot
    // complete, so opened is not called until it resumes.
    pack->setTimeScale(kOpeningTrack, paused ? 0 : 1);
}

void PackStage::flash(bool isRare) {
    // A rare card gets an extra effect besides the common one, which is replayed in either case.
    if (isRare) showPlaying(addPart("effect_draw_lv4", 1), "animation");
    appearEffect->play(0, "animation");
}

}  // namespace qm

/*
 * Runs the part of a preparation screen that both steps share, from entrance to exit. The derived
 * step calls buildBackdrop() and buildControls() before onEnter(), which already plays the
 * skeletons they load. Touches stay shut until the entry time has passed and isLoaded() is true,
 * whichever comes last. Back and OK leave through one timed sequence that ends in goBack() or
 * goOn(). isOpening, isWaiting and isAway record how far the step has come, so that a connection
 * failure can interrupt it and Retry can restore it.
 */
#include "screens/preparation/PreparationStep.h"

#include <utility>

#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "screens/preparation/PreparationKit.h"
#include "ui/HomeState.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"
#include "ui/TitleBar.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kStoryTitleText = 90203;
constexpr int kDuelTitleText = 90204;

constexpr float kEntrySeconds = 0.185f;
constexpr float kTitleLeavingSeconds = 0.25f;
constexpr float kLeavingSeconds = 0.27f;

constexpr LabelStyle kTitle{.english = {Font::Display, 112},
                            .chinese = {.font = Font::Chinese, .size = 96, .outline = {kWhite, 3}, .color = kDarkText},
                            .color = {52, 52, 52},
                            .anchor = Anchor::Left};

// From the middle of the window.
constexpr Rect kOkBox = boxAround({435, -888}, {290, 136});

}  // namespace

PreparationStep::PreparationStep(int storyId) : ColorLayer(kBlack), storyId(storyId) {}

// A link that still listed this step would notify a destroyed object. There may be no link by now,
// hence the check.
PreparationStep::~PreparationStep() {
    if (PelkoComm* link = PelkoComm::getInstance()) link->removePelkoCommListener(this);
}

Sprite* PreparationStep::addDimPicture(Node* parent, Vec2 position) {
    Sprite* dim = UI_Manager::loadImg(parent, "ui_preparation/png/dim_skill.png", position);
    dim->setScale(2);
    return dim;
}

void PreparationStep::buildBackdrop() {
    UI_Manager::addHubBackground(this)->setLocalZ(0);  // Any lower, and this layer's own black would cover it.
    addDimPicture(this, Director::winCentre());

    titleSkeleton = UI_Manager::loadSkeleton(this, "ui_preparation/ui-title", Director::winCentre());
    titleSkeleton->setSkin(storyId != 0 ? "story" : "pvp");
    addLabelOnBone(captions, titleSkeleton, "title", storyId != 0 ? kStoryTitleText : kDuelTitleText, kTitle);
}

void PreparationStep::buildControls(int z) {
    backSkeleton = UI_Manager::loadSkeleton(this, "ui/btn-back", Director::winCentre(), z);
    addLabelOnBone(captions, backSkeleton, "txt", TextId::Back, kBackCaption.startingHidden(false));
    okSkeleton = UI_Manager::loadSkeleton(this, "ui/btn-ok", Director::winCentre(), z);
    addLabelOnBone(captions, okSkeleton, "txt", TextId::Ok, kOkCaption.startingHidden(false));

    loadingSkeleton = UI_Manager::loadSkeleton(this, "ui_preparation/loading", Director::winCentre());
    loadingSkeleton->setGlobalZ(1);
    loadingSkeleton->play(0, "animation", true);
}

void PreparationStep::onEnter() {
    ColorLayer::onEnter();
    entryDone = false;
    isOpening = true;
    isAway = false;
    beginWait();
    playEntrance();
    // If the answers come within these 0.185 s, the step's own call of openGateIfLoaded() does
    // nothing and this one opens the gate. If they come later, this call does nothing.
    after(kEntrySeconds, [this] {
        entryDone = true;
        openGateIfLoaded();
    });
}

// Moves the captions of the title, back and OK along with their bones, so an override must call
// this in each frame.
void PreparationStep::update(float dt) {
    HomeState::runMusicRule(dt);
    captions.update();
}

void PreparationStep::openGateIfLoaded() {
    if (!isOpening || !entryDone || !isLoaded()) return;
    // Cleared first, so that didOpen() runs once per entry however often the step reports
    // progress.
    isOpening = false;
    endWait();
    canTouch = true;
    didOpen();
}

void PreparationStep::openGateAfter(float seconds) {
    canTouch = false;
    after(seconds, [this] { canTouch = true; });
}

void PreparationStep::beginWait() {
    canTouch = false;
    isWaiting = true;
    loadingSkeleton->setVisible(true);
}

void PreparationStep::endWait() {
    isWaiting = false;
    loadingSkeleton->setVisible(false);
}

// Either step may be left without its answers. A step that OK has played out comes back in under the pop-up, so that
// its back button is in sight, and Retry plays it out again as OK did.
void PreparationStep::showConnectionFailure() {
    // Hides the indicator but leaves isWaiting as it is, so that Retry knows whether to show it
    // again.
    loadingSkeleton->setVisible(false);
    const bool cameBack = std::exchange(isAway, false);
    if (cameBack) playEntrance();
    UI_Manager::getInstance()->showConnectionFailPopUp(
        this,
        [this, cameBack] {
            // Asking comes before isWaiting is read, so a wait that askAgain() begins or ends is
            // already reflected in the indicator.
            askAgain();
            loadingSkeleton->setVisible(isWaiting);
            if (!cameBack) return;
            playLeaving();
            // Marks the step as played out again, so that a second failure brings it back just as
            // the first did.
            isAway = true;
        },
        {.isHit = [this](Vec2 point) { return isOnBack(point); },
         .take = [this] { leaveBy(backSkeleton, Sound::Back, &PreparationStep::goBack); }});
}

// Takes a point in the screen's space and leaves the check of canTouch to the caller. OK covers x
// from 290 to 580 and y from -956 to -820, counted from the middle of the window.
bool PreparationStep::serveCornerButtons(Vec2 point) {
    if (isOnBack(point)) {
        leaveBy(backSkeleton, Sound::Back, &PreparationStep::goBack);
    } else if (kOkBox.contains(point - Director::winCentre())) {
        leaveBy(okSkeleton, Sound::Ok, &PreparationStep::goOn);
    } else {
        return false;
    }
    return true;
}

// The back button is drawn wider than its box.
bool PreparationStep::isOnBack(Vec2 point) const {
    return kBackPlace.contains(point - Director::winCentre()) || kBackButton.isHit(backSkeleton, point);
}

// Whatever the step still awaits, it no longer opens: its answers would hand the player a screen that is leaving.
void PreparationStep::leaveBy(Skeleton* button, const char* sound, void (PreparationStep::*effect)()) {
    isOpening = false;
    willLeave();
    canTouch = false;
    playUnlessMuted(sound);
    // The press plays to its end, then everything leaves, and the effect follows 0.27 s later.
    // That is longer than the 0.25 s after which the title hides, so the title is gone before the
    // effect runs.
    runAction(act::sequence({act::delay(button->play(0, "onPress")), act::call([this] { playLeaving(); }),
                             act::delay(kLeavingSeconds), act::call([this, effect] {
                                 // A pop-up that came up meanwhile must not be left behind with the link stopped.
                                 UI_Manager::resumeServerLink();
                                 // Set before the effect, so that a failure reported from inside
                                 // it already finds the step played out.
                                 isAway = true;
                                 (this->*effect)();
                             })}));
}

void PreparationStep::playEntrance() {
    for (Skeleton* skeleton : {titleSkeleton.get(), backSkeleton.get(), okSkeleton.get()}) enterWith(skeleton);
    playIn();
}

void PreparationStep::playLeaving() {
    for (Skeleton* skeleton : {titleSkeleton.get(), backSkeleton.get(), okSkeleton.get()}) skeleton->play(0, "out");
    titleSkeleton->runAction(act::sequence({act::delay(kTitleLeavingSeconds), act::hide()}));
    playOut();
}

}  // namespace qm

/*
 * Runs the guide from a queue of steps. setBubbleDetails and addStep append to it, showBubble
 * opens the bubble, and changeBubbleToNextPosAndTxt applies the front step, dispatches kEvent and
 * only then drops the step. A tap advances through that same method once the reading time has
 * passed. A trigger step or an empty queue hides the bubble instead. Each frame the portrait, text
 * and arrow box are laid on the bones of whichever bubble is visible.
 */
#include "ui/TutorialObj.h"

#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "engine/Director.h"
#include "ui/LabelStyle.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// The global z values rise from the pointers through the two bubbles to the content, so a bubble
// does not cover its own portrait, text or arrow box. showSelector may move the selector to
// another level.
constexpr float kPointerZ = 3.0f;
constexpr float kSmallBubbleZ = 3.1f;
constexpr float kBigBubbleZ = 3.11f;
constexpr float kContentZ = 3.2f;

constexpr LabelStyle kBubbleText{.english = {.font = Font::Heavy, .size = 48, .lineHeight = 60, .color = kBlack},
                                 .chinese = {.font = Font::ChineseBody, .size = 48, .lineHeight = 60},
                                 .color = {51, 51, 51},
                                 .anchor = Anchor::TopLeft,
                                 .globalZ = kContentZ,
                                 .hidden = true};

constexpr float kPortraitScale = 1.85f;
constexpr float kReadingTime = 0.75f;
constexpr const char* kReadingTimeKey = "readingTime";
constexpr Vec2 kBigArrowBoxOffset{0, -561.61f};

// Above the window's centre: middle, top, bottom.
constexpr float kBubbleHeights[] = {189.63f, 551.06f, -473.15f};

// Clearing the tracks alone would leave the bones in their last pose, and the next animation would
// start from there.
void putAway(Skeleton* pointer) {
    pointer->clearTracks();
    pointer->setToSetupPose();
    pointer->setVisible(false);
}

}  // namespace

TutorialObj* TutorialObj::create() {
    return makeAndInit<TutorialObj>();
}

bool TutorialObj::init() {
    smallBubble = addPart("ui_tutorial/alert-small", kSmallBubbleZ);
    bigBubble = addPart("ui_tutorial/alert-big", kBigBubbleZ);
    portrait = UI_Manager::loadImg(this, "ui_tutorial/png/icon-story-04-tevrin.png", 0, 0, Anchor::Bottom);
    portrait->setGlobalZ(kContentZ);
    portrait->setVisible(false);
    textLabel = addLabel(this, "", kBubbleText);
    arrowBox = addPart("ui_tutorial/arrow_box", kContentZ);
    selector = addPart("ui_tutorial/ui_select", kPointerZ);
    selector->play(0, "loop", true);
    arrow = addPart("ui_tutorial/ui_arrow", kPointerZ);
    // Comes after the portrait, text and arrow box are made, since it places all three.
    followBubble(smallBubble);

    // The touch is never claimed: the screen below sees it too.
    listenToTouches({.began = [this](const Touch&) {
        if (waitsForTap()) {
            changeBubbleToNextPosAndTxt();
            UI_Manager::playSound("sound/UI/ui_misc_button.m4a");
        }
        return false;
    }});
    scheduleUpdate();
    return true;
}

Skeleton* TutorialObj::addPart(std::string_view path, float globalZ) {
    Skeleton* part = UI_Manager::loadSkeleton(this, path, Director::winCentre());
    part->setGlobalZ(globalZ);
    part->setVisible(false);
    return part;
}

void TutorialObj::setBubbleDetails(const std::vector<int>& kinds, const std::vector<std::string>& texts,
                                   const std::vector<std::string>& triggers) {
    // Kinds and texts are consumed as the steps pass, but triggerTexts is never shortened, which
    // keeps getTriggerString's indices fixed.
    stepKinds.insert(stepKinds.end(), kinds.begin(), kinds.end());
    stepTexts.insert(stepTexts.end(), texts.begin(), texts.end());
    triggerTexts.insert(triggerTexts.end(), triggers.begin(), triggers.end());
}

void TutorialObj::addStep(int kind, const std::string& text) {
    setBubbleDetails({kind}, {text}, {text});
}

std::string TutorialObj::getTriggerString(int index) const {
    return index >= 0 && index < std::ssize(triggerTexts) ? triggerTexts[index] : std::string();
}

// Both are needed: the flag says that the reading time is over, the bubble that there is something
// to tap away.
bool TutorialObj::waitsForTap() const {
    return canTapToNext && visibleBubble();
}

float TutorialObj::showBubble() {
    if (stepKinds.empty()) return 0;
    // Read before the call below, which drops this step from the queue.
    const bool big = stepKinds.front() == TUTORIAL_STEP_BIG_ALERT;
    (big ? smallBubble : bigBubble)->setVisible(false);
    if (const float hiding = changeBubbleToNextPosAndTxt(); hiding > 0) return hiding;

    portrait->setVisible(true);
    textLabel->setVisible(true);
    arrowBox->play(0, "in", true);
    UI_Manager::playSound("sound/UI/ui_menu_pop_up.m4a");
    // Both bubbles play "in" although one is shown: a later step may switch to the other by
    // visibility alone, and must not find it still in its "out" pose.
    smallBubble->play(0, "in");
    bigBubble->play(0, "in");

    Skeleton* bubble = big ? bigBubble : smallBubble;
    bubble->setVisible(true);
    return bubble->duration("in");
}

// Returns the hiding time for a trigger step or an empty queue, and 0 when a bubble stays open.
// With an empty queue no event is dispatched.
float TutorialObj::changeBubbleToNextPosAndTxt() {
    canTapToNext = false;
    arrowBox->setVisible(false);
    putAway(selector);
    putAway(arrow);
    if (stepKinds.empty() || stepTexts.empty()) return hideBubble();

    const int kind = stepKinds.front();
    const std::string text = stepTexts.front();
    float duration = 0;
    if (kind == TUTORIAL_STEP_TRIGGER) {
        duration = hideBubble();
    } else {
        placeBubble(kind);
        textLabel->setText(text);
    }
    // The reading time belongs to its step: an earlier one's must not open a step that the screen holds.
    unschedule(kReadingTimeKey);
    // Only positive kinds become tappable, 0.75 seconds after they appear. Kind 2 advances by a
    // tap; kind -2 shows the same top bubble but stays until the screen calls this method.
    if (kind > 0) {
        scheduleOnce(kReadingTimeKey, kReadingTime, [this] {
            canTapToNext = true;
            arrowBox->setVisible(true);
        });
    }

    // A listener may remove this node from its screen; the reference keeps it alive for the lines
    // that follow the dispatch.
    const Ref<TutorialObj> keepThroughListeners = this;
    Events::dispatch(kEvent, text);
    // Dropped after the dispatch, so steps that a listener appends queue up behind the current one
    // and are not lost here.
    if (!stepKinds.empty()) stepKinds.pop_front();
    if (!stepTexts.empty()) stepTexts.pop_front();
    return duration;
}

void TutorialObj::placeBubble(int kind) {
    const bool big = kind == TUTORIAL_STEP_BIG_ALERT;
    smallBubble->setVisible(!big);
    bigBubble->setVisible(big);
    // Kind -2 gives place 2 and index 1, the height 551.06. Kind 0 would index before the array,
    // but trigger steps do not come here. A big alert is 10, past the table, and moves nothing.
    if (const int place = std::abs(kind); place <= TUTORIAL_STEP_BUBBLE_BOTTOM) {
        smallBubble->setY(Director::winCentre().y + kBubbleHeights[place - 1]);
    }
}

float TutorialObj::hideBubble() {
    canTapToNext = false;
    unschedule(kReadingTimeKey);  // Nothing is left to read.
    UI_Manager::playSound("sound/UI/ui_menu_pop_go_away.m4a");
    float duration = 0;
    for (Skeleton* bubble : {smallBubble.get(), bigBubble.get()}) {
        const float out = bubble->play(0, "out");
        // A bubble that is already hidden adds no time, so the result is 0 when neither was
        // showing.
        if (!bubble->isVisible()) continue;
        bubble->runAction(act::sequence({act::delay(out), act::hide()}));
        duration = std::max(duration, out);
    }
    arrowBox->play(0, "out");
    // Waits for the longest "out", so that the content shrinks away with its bubble. The next
    // bubble should open only after the returned time, or this would hide its portrait and text.
    after(duration, [this] {
        portrait->setVisible(false);
        textLabel->setVisible(false);
        arrowBox->setVisible(false);
    });
    return duration;
}

void TutorialObj::showSelector(std::string_view animationName, float globalZ) {
    selector->setGlobalZ(globalZ);
    selector->play(0, animationName, true);
    selector->setVisible(true);
}

void TutorialObj::hideSelector() {
    putAway(selector);
}

void TutorialObj::showArrowWithPos(std::string_view animationName) {
    arrow->play(0, animationName, true);
    arrow->setVisible(true);
}

void TutorialObj::hideArrowWithPos() {
    putAway(arrow);
}

Vec2 TutorialObj::getBubblePosPlusBonePos(bool big, std::string_view boneName) const {
    return UI_Manager::bonePoint(big ? bigBubble : smallBubble, boneName);
}

Size TutorialObj::getBubbleBoneScale(bool big, std::string_view boneName) const {
    const Bone& bone = (big ? bigBubble : smallBubble)->bone(boneName);
    return {bone.worldScaleX, bone.worldScaleY};
}

// A bubble counts as visible until its "out" has ended, so its content follows it through the
// closing animation too.
Skeleton* TutorialObj::visibleBubble() const {
    if (bigBubble->isVisible()) return bigBubble;
    return smallBubble->isVisible() ? smallBubble.get() : nullptr;
}

void TutorialObj::update(float) {
    if (Skeleton* bubble = visibleBubble()) followBubble(bubble);
}

void TutorialObj::followBubble(Skeleton* bubble) {
    const Bone& guide = bubble->bone("tevrin");
    // The portrait's size is the bone's scale times 1.85: a bone at 0.5 gives 0.925.
    portrait->setScale(kPortraitScale * guide.worldScaleX, kPortraitScale * guide.worldScaleY);
    UI_Manager::moveWithAnimation(portrait, bubble, "tevrin", -35, 0);

    const Bone& content = bubble->bone("txt-content");
    textLabel->setScale(content.worldScaleX, content.worldScaleY);
    // The width shrinks with the bone and is cut to a whole number: at scale 0.5, 750 gives 375
    // and the Chinese 735 gives 367.
    textLabel->setBox({std::trunc(content.worldScaleX * (isChinese() ? 735 : 750)), 0});
    UI_Manager::moveWithAnimation(textLabel, bubble, "txt-content", 0, 30);

    arrowBox->setPosition(bubble->position() + (bubble == bigBubble ? kBigArrowBoxOffset : Vec2{}));
}

}  // namespace qm

// The card screen's part of the tutorial: the guide has the player buy and open one pack, without the server.
#include "screens/collection/Card_UI.h"

namespace qm {
namespace {

constexpr const char* kCanTouch = "tutorialEventCanTouch";
constexpr const char* kCanSwipe = "tutorialEventCanSwipe";
constexpr const char* kPlayCardAnimation = "tutorialEventPlayCardAnimation";
constexpr const char* kAfterCardGo = "tutorialEventAfterCardGo";

// What the guide says, and what follows when the player has read it.
struct Lesson {
    int textId;
    const char* trigger;
};
constexpr Lesson kLessons[] = {
    {102438, kCanTouch}, {102439, kCanSwipe}, {102440, kPlayCardAnimation}, {102441, kAfterCardGo}};
constexpr int kShopBubbleStep = 0;
constexpr int kSwipePointsBubbleStep = 4;

constexpr int kFirstCardId = 8;
constexpr int kFirstCardQty = 1;
constexpr float kAboveDim = 0.1f;

}  // namespace

void Card_UI::buildTutorial() {
    tutorialDim = addDimLayer(this, 100, 100);
    tutorialDim->setVisible(false);
    banners[kTutorialPack]->setGlobalZ(kAboveDim);
    priceLabels[kTutorialPack]->setGlobalZ(kAboveDim);

    tutorialOverlay = add(TutorialObj::create());
    for (const Lesson& lesson : kLessons) {
        tutorialOverlay->addStep(TUTORIAL_STEP_BUBBLE_BOTTOM, getAnyText(lesson.textId));
        tutorialOverlay->addStep(TUTORIAL_STEP_TRIGGER, lesson.trigger);
    }
    Events::listen(this, TutorialObj::kEvent, 1, [this](const std::string& step) { onTutorialEvent(step); });
}

void Card_UI::onTutorialEvent(const std::string& step) {
    if (step == kCanTouch) {
        pointAtTutorialPack(true);
        allowTouchNextFrame();
    } else if (step == kCanSwipe) {
        allowTouchNextFrame();
    } else if (step == kPlayCardAnimation) {
        packStage->setOpeningPaused(false);
    } else if (step == kAfterCardGo) {
        finishTutorial();
    } else if (!packStage && step == tutorialOverlay->getTriggerString(kShopBubbleStep)) {
        tutorialDim->setVisible(true);
        pointAtTutorialPack(true);
    } else if (step == tutorialOverlay->getTriggerString(kSwipePointsBubbleStep)) {
        tutorialOverlay->showSelector("draw", 3);
    }
}

// The hand points at the pack's banner, which then stands out from the dim, or else at the alert's OK button.
void Card_UI::pointAtTutorialPack(bool atBanner) {
    tutorialOverlay->hideArrowWithPos();
    tutorialOverlay->showArrowWithPos(atBanner ? "drawcard_tutor" : "draw_tutor");
    banners[kTutorialPack]->setGlobalZ(atBanner ? kAboveDim : 0);
    priceLabels[kTutorialPack]->setGlobalZ(atBanner ? kAboveDim : 0);
}

void Card_UI::buyTutorialPack() {
    tutorialDim->setVisible(false);
    tutorialOverlay->hideArrowWithPos();
    takeCard(kFirstCardId, kFirstCardQty);
    afterBuyingCardPack(false);
}

void Card_UI::finishTutorial() {
    dimSkeleton->onEnd(nullptr);
    after(dimSkeleton->play(1, "out"), [this] {
        removeData(true, false);
        navigator().showTutorialHome(true);
    });
}

}  // namespace qm

/*
 * Builds the tutorial's hub from the shared HubView parts with fixed figures, then lets a queue of
 * guide steps drive it. cardTutorialDone picks one of two queues, and the overlay reports its
 * steps as named events that onTutorialEvent turns into actions. On the first visit the trigger
 * arms the card button, and a tap on it plays the way out and opens the card screen. On the second
 * visit the triggers count the gems up and then open the register panel.
 */
#include "screens/tutorial/HomeForTutorial.h"

#include "core/Navigator.h"
#include "ui/TutorialObj.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kWelcomeText = 102436;
constexpr int kGoToCardsText = 102437;
constexpr int kGemsText = 102442;
constexpr int kFarewellText = 102443;

constexpr const char* kCanTouch = "tutorialEventCanTouch";
constexpr const char* kAddGems = "tutorialEventAddingGemsAnimation";
constexpr const char* kGoHome = "tutorialEventGoHome";
// Tied to the order in which queueSteps fills the first visit's queue; a step added or moved there
// must be matched here.
constexpr int kGoToCardsStep = 1;

constexpr int kGemsBefore = 50;
constexpr int kGemsAfter = 75;
constexpr const char* kGemCounter = "gemCounter";

constexpr float kExpBarOffset = -164;
constexpr Face kChineseModeFace{Font::Chinese, 85, 0, {kWhite, 3}, 105};
// Follows the same bone and slot as the hub's card button, but with a touch area of its own, 404
// by 206 around the centre.
constexpr SkeletonButton kCardArea{
    hub::kCardButton.button.bone, hub::kCardButton.button.slot, Anchor::Centre, {404, 206}};

}  // namespace

HomeForTutorial* HomeForTutorial::create(bool cardTutorialDone) {
    return makeAndInit<HomeForTutorial>(cardTutorialDone);
}

HomeForTutorial::HomeForTutorial(bool cardTutorialDone)
    : ColorLayer(kBlack),
      HubView({.particles = 2, .home = 4, .exp = 5, .topBarLabels = 6, .modeLabels = 6, .profileFrame = 6}),
      cardTutorialDone(cardTutorialDone),
      gems(kGemsBefore) {}

bool HomeForTutorial::init() {
    UI_Manager::playBGM(hub::kOpeningTheme, false);
    buildStageSet();
    tutorialOverlay = add(TutorialObj::create());
    // The steps go into the overlay, so it has to exist by now, and they must be queued before the
    // first bubble is asked for.
    queueSteps();
    // The entrance's own length is the delay, so the guide speaks only when the transition is
    // over.
    after(playOnFrontage(hub::kTransitionIn), [this] { tutorialOverlay->showBubble(); });

    listenToTouches({.began = [this](const Touch& touch) {
        onTouchBegan(toLocal(touch.location));
        return false;
    }});
    Events::listen(this, TutorialObj::kEvent, 1, [this](const std::string& step) { onTutorialEvent(step); });
    scheduleUpdate();
    return true;
}

void HomeForTutorial::buildStageSet() {
    buildVillage(this, true);
    homeSkeleton->setAttachment(hub::kMailCircleSlot, "");
    buildTopBar(this);
    buildExpBar(this, kExpBarOffset, hub::makeStencil({328, 52}, Anchor::Right, kOffScreen));
    buildModeLabels(this, kChineseModeFace);

    nameLabel->setText("PLAYER");
    levelLabel->setText("LV 1");
    keyLabel->setText("16/20");
    // Plain text, not a balance: the second visit shows 600 coins fewer than the first. The gem
    // label alone is written from a counter.
    coinLabel->setText(cardTutorialDone ? "36" : "636");
    gemLabel->setText(std::to_string(gems));
    for (Skeleton* part : {homeSkeleton, profileFrameSkeleton, expSkeleton}) showAfterFirstFrame(part);
}

// A trigger step carries an event name instead of words. The names must be those that
// onTutorialEvent compares with, or the tutorial stops at that step.
void HomeForTutorial::queueSteps() {
    const auto say = [this](int textId) {
        tutorialOverlay->addStep(TUTORIAL_STEP_BUBBLE_MIDDLE, UI_Manager::getAnyText(textId));
    };
    const auto trigger = [this](const char* name) { tutorialOverlay->addStep(TUTORIAL_STEP_TRIGGER, name); };
    if (cardTutorialDone) {
        say(kGemsText);
        trigger(kAddGems);
        say(kFarewellText);
        trigger(kGoHome);
    } else {
        say(kWelcomeText);
        say(kGoToCardsText);
        trigger(kCanTouch);
    }
}

void HomeForTutorial::update(float) {
    if (!homeSkeleton->track(0)) return;
    // The stencil does not hang on the skeleton, so it is carried along by hand: the bone's
    // position within the skeleton plus the skeleton's own.
    expStencil->setPosition(homeSkeleton->position() + expSkeleton->bone(hub::kExpBarBone).worldPosition());
    frontLabels.update();
    // The labels are separate nodes and would otherwise show during the first frame, while
    // showAfterFirstFrame still hides the home skeleton.
    frontLabels.setVisible(homeSkeleton->isVisible());
}

void HomeForTutorial::onTutorialEvent(const std::string& step) {
    if (cardTutorialDone) {
        // The timer is started under a key, because updateGemsCount stops it by that same key.
        if (step == kAddGems) schedule(kGemCounter, 0, [this](float) { updateGemsCount(); });
        if (step == kGoHome) navigator().showLogin(LoginPanel::Register);
        return;
    }
    // The selector appears with either event, but only kCanTouch arms the button.
    if (step == kCanTouch || step == tutorialOverlay->getTriggerString(kGoToCardsStep)) {
        tutorialOverlay->showSelector("home", 3);
    }
    // A frame later, so that the tap which closed the bubble cannot press the button too.
    if (step == kCanTouch) after(0, [this] { isCardButtonActive = true; });
}

// Adds one gem a call. From 50, the 25th call writes 75, and the 26th stops the timer and asks for
// the next bubble, so the farewell waits for the full count.
void HomeForTutorial::updateGemsCount() {
    if (gems < kGemsAfter) return gemLabel->setText(std::to_string(++gems));
    unschedule(kGemCounter);
    tutorialOverlay->showBubble();
}

void HomeForTutorial::onTouchBegan(Vec2 point) {
    UI_Manager::showTapEffect(this, point, 1);
    // The flag is set on the first visit alone, so on the second the hub shows tap effects and
    // nothing more.
    if (!isCardButtonActive || !kCardArea.isHit(homeSkeleton, point)) return;
    // Disarmed at once, or a second tap during the way out would start the transition and the card
    // screen again.
    isCardButtonActive = false;
    tutorialOverlay->hideSelector();
    UI_Manager::playSound(hub::kCardButton.sound);
    hub::kCardButton.showPressed(homeSkeleton, true);
    after(playOnFrontage(hub::kTransitionOut), [] { navigator().showCards(true); });
}

}  // namespace qm

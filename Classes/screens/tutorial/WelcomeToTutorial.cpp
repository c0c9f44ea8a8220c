/*
 * Queues the greeting's bubbles on a tutorial overlay, with a trigger behind them. When the
 * overlay reports that trigger as an event, the screen hides the bubble, pauses and hands over to
 * the first battle. Touches on the screen itself only draw the tap effect.
 */
#include "screens/tutorial/WelcomeToTutorial.h"

#include "core/Navigator.h"
#include "ui/ProfilePictures.h"
#include "ui/ScreenBorder.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {
// Shown in this order.
constexpr int kGreeting[] = {102401, 102445, 102446};
constexpr const char* kGoToGameplay = "tutorialEventGoToGameplay";
constexpr float kPause = 0.25f;
constexpr float kFadeTime = 0.25f;
}  // namespace

Scene* WelcomeToTutorial::createScene() {
    return sceneWith(create());
}

WelcomeToTutorial* WelcomeToTutorial::create() {
    return makeAndInit<WelcomeToTutorial>();
}

bool WelcomeToTutorial::init() {
    tutorialOverlay = add(TutorialObj::create());
    queueGreeting();
    tutorialOverlay->showBubble();

    listenToTouches({.began = [this](const Touch& touch) {
        UI_Manager::showTapEffect(this, toLocal(touch.location), 1);
        return false;
    }});
    // The event carries a step's string, and other steps may be reported too, so only the
    // trigger's name starts the battle.
    tutorialEventListener = Events::listen(this, TutorialObj::kEvent, 1, [this](const std::string& step) {
        if (step == kGoToGameplay) leaveForBattle();
    });
    return true;
}

void WelcomeToTutorial::queueGreeting() {
    for (int textId : kGreeting) tutorialOverlay->addStep(TUTORIAL_STEP_BUBBLE_MIDDLE, UI_Manager::getTextByID(textId));
    tutorialOverlay->addStep(TUTORIAL_STEP_TRIGGER, kGoToGameplay);
}

void WelcomeToTutorial::leaveForBattle() {
    // hideBubble runs at once and its result sets the wait: the time it gives plus a quarter of a
    // second.
    tutorialOverlay->after(tutorialOverlay->hideBubble() + kPause, [this] {
        tutorialOverlay->setVisible(false);
        navigator().showBattle({.tutorialIdx = 1, .enemyImagePath = ProfilePictures::kComputerPicture}, kFadeTime);
    });
}

}  // namespace qm

// The two tutorial runs: their fixed prizes, the guide's script, and picks that always come out the same.
#include "screens/shop/Treasure.h"
#include "ui/TutorialObj.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// Runs the tutorial without the server. The script's bubbles and triggers go to the guide in
// order, and a trigger comes back as an event that starts the slide-in, shows the selector, allows
// a touch or leaves the screen. A pick swaps the touched chest with the next scripted one and
// opens that through openBox().
constexpr const char* kMixBoxes = "tutorialEventMixBoxes";
constexpr const char* kCanChooseBoxes = "tutorialEventCanChooseBoxes";
constexpr const char* kQuit = "tutorialEventQuit";

// A bubble, and the trigger that follows it, if any.
struct Speech {
    TutorialStepKind place;
    int textId;
    const char* trigger = nullptr;
};
constexpr Speech kScript[] = {
    {TUTORIAL_STEP_BUBBLE_BOTTOM, 102421, kMixBoxes},
    {TUTORIAL_STEP_BUBBLE_BOTTOM, 102422},
    {TUTORIAL_STEP_BUBBLE_BOTTOM, 102423},
    {TUTORIAL_STEP_BUBBLE_BOTTOM, 102424, kCanChooseBoxes},
    {TUTORIAL_STEP_BUBBLE_MIDDLE, 102425},
    {TUTORIAL_STEP_BUBBLE_MIDDLE, 102426, kCanChooseBoxes},
    {TUTORIAL_STEP_BUBBLE_MIDDLE, 102427},
    {TUTORIAL_STEP_BUBBLE_MIDDLE, 102428},
    {TUTORIAL_STEP_BUBBLE_MIDDLE, 102429, kQuit},
};
// Counts addStep() calls from 0, not rows of the script. The first row makes two steps, its bubble
// and its trigger, so 3 is the bubble with text 102423.
constexpr int kStepAboutKeys = 3;

constexpr float kSelectorZ = 3;
constexpr float kPauseBeforePick = 0.25f;

}  // namespace

Treasure::Prize Treasure::tutorialPrizeIn(int chest) const {
    const bool guided = tutorialMode == kGuidedRun;
    if (chest == 0) return guided ? Prize{"coin", 116} : Prize{"reroll", 1};
    if (chest == 1) return guided ? Prize{"gem", 20} : Prize{"coin", 500};
    return {"coin", 10};
}

void Treasure::startGuide() {
    guide = add(TutorialObj::create());
    for (const Speech& speech : kScript) {
        guide->addStep(speech.place, UI_Manager::getTextByID(speech.textId));
        if (speech.trigger) guide->addStep(TUTORIAL_STEP_TRIGGER, speech.trigger);
    }
    guide->showBubble();
    Events::listen(this, TutorialObj::kEvent, 1, [this](const std::string& step) { onTutorialEvent(step); });
}

void Treasure::onTutorialEvent(const std::string& step) {
    if (step == kMixBoxes) {
        slideIn();
    } else if (step == guide->getTriggerString(kStepAboutKeys)) {
        guide->showSelector("treasure", kSelectorZ);
    } else if (step == kCanChooseBoxes) {
        enableInputAfter(kPauseBeforePick);
    } else if (step == kQuit) {
        leave();
    }
}

// The chest with the next scripted prize slips under the finger.
void Treasure::pickInTutorial(int touchedChest) {
    // The scripted order is the chest order: the first pick opens chest 0 and the second chest 1,
    // wherever the player touches.
    const int chest = pickCount();
    if (chest >= kTutorialPicks) return;
    // Read before the first move changes it. If chest 4 is touched on slot 2 while chest 0 is on
    // slot 5, chest 4 goes to 5 and chest 0 to 2. Touching the scripted chest itself changes
    // nothing.
    const int touchedSlot = chestSlots[touchedChest];
    putOnSlot(touchedChest, chestSlots[chest]);
    putOnSlot(chest, touchedSlot);
    pickedChests.push_back(chest);
    inputEnabled = false;
    openBox();
}

}  // namespace qm

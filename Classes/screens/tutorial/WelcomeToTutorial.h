// The first scene of a first run: the guide says three lines on a black screen, and the first scripted battle begins.
#pragma once

#include "ui/TutorialObj.h"

namespace qm {

class WelcomeToTutorial : public ColorLayer {
public:
    static Scene* createScene();
    static WelcomeToTutorial* create();
    WelcomeToTutorial() : ColorLayer(kBlack) {}
    bool init();

private:
    void queueGreeting();
    void leaveForBattle();

    Ref<TutorialObj> tutorialOverlay;
    Weak<Listener> tutorialEventListener;  // The overlay's trigger that starts the battle.
};

}  // namespace qm

// The tutorial's stage set of the hub, with fixed figures and one live button. On the first visit the guide sends the
// player to the card screen; on the second he hands out gems and leads on to the account screen.
#pragma once

#include "ui/HubView.h"

namespace qm {

class TutorialObj;

class HomeForTutorial : public ColorLayer, private HubView {
public:
    static HomeForTutorial* create(bool cardTutorialDone);
    explicit HomeForTutorial(bool cardTutorialDone);
    bool init();

    void update(float dt) override;

private:
    void buildStageSet();
    void queueSteps();
    void onTutorialEvent(const std::string& step);
    void updateGemsCount();
    void onTouchBegan(Vec2 point);

    bool cardTutorialDone;
    bool isCardButtonActive = false;
    int gems;
    Ref<TutorialObj> tutorialOverlay;
};

}  // namespace qm

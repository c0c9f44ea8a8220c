// The application: what happens at launch, on going to the background and on coming back.
#pragma once

#include "app/SceneNavigator.h"
#include "engine/Director.h"

namespace qm {

class AppDelegate : public Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

private:
    SceneNavigator sceneNavigator;
};

}  // namespace qm

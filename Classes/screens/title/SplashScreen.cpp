#include "screens/title/SplashScreen.h"

#include "core/Navigator.h"
#include "core/Settings.h"
#include "engine/Director.h"

namespace qm {
namespace {
constexpr float kJingleDelay = 0.8666667f;
}

SplashScreen* SplashScreen::create() {
    return makeAndInit<SplashScreen>();
}

bool SplashScreen::init() {
    logoSkeleton = loadSkeleton(this, "ui_splash/qz_logo", Director::winCentre());
    logoSkeleton->onEnd([this](int) {
        if (logoSkeleton->animationOn(0) == "animation") leave();
    });
    return true;
}

void SplashScreen::onEnter() {
    MenuScreen::onEnter();
    logoSkeleton->play(0, "animation");
    after(kJingleDelay, [] { playSound("Tallowfen Logo.m4a"); });
}

// The language is asked at every start until the player has been to the account screen.
void SplashScreen::leave() {
    if (Settings::getFlag("isGoToLogin")) {
        navigator().showCover();
    } else {
        navigator().showLanguage();
    }
}

}  // namespace qm

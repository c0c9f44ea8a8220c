/*
 * Counts the seconds of the opening piece, then lets one caller start the main theme. The flags
 * are static, so once a screen has set alreadyPlayBGM, the others get false from
 * advanceMusicTimer().
 */
#include "ui/HomeState.h"

#include "ui/Sounds.h"
#include "ui/UI_Manager.h"

namespace qm {

void HomeState::runMusicRule(float dt) {
    if (advanceMusicTimer(dt)) startMainTheme();
}

bool HomeState::advanceMusicTimer(float dt) {
    if (bgmTimer < kOpeningSeconds) {
        bgmTimer += dt;
    } else {
        canPlayBGM = true;
    }
    return canPlayBGM && !alreadyPlayBGM;
}

void HomeState::startMainTheme() {
    alreadyPlayBGM = true;
    UI_Manager::playBGM(Sound::MainTheme, true);
}

void HomeState::postponeMainTheme() {
    alreadyPlayBGM = false;
    canPlayBGM = false;
    bgmTimer = 0;
}

void HomeState::restartMusicCycle() {
    alreadyPlayBGM = false;
    isPlayOnce = false;
    bgmTimer = 0;
}

}  // namespace qm

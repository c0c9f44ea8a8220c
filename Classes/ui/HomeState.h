// What every screen shares of the hub: its background, its touch gate and the music cycle. Home derives from this.
#pragma once

#include <string>

namespace qm {

struct HomeState {
    // The hub's opening piece lasts this long; then the first screen to notice starts the main theme.
    static constexpr float kOpeningSeconds = 13;

    static inline std::string bgTextureName;
    static inline bool canTouch = false;
    static inline bool isShowLoading2 = false;

    static inline float bgmTimer = 0;
    static inline bool canPlayBGM = false;
    static inline bool alreadyPlayBGM = false;
    static inline bool isPlayOnce = false;
    static inline bool isPlayBgm = false;

    // The menu screens' music rule, once a frame. It is advanceMusicTimer() and, when that is true, startMainTheme().
    static void runMusicRule(float dt);
    static bool advanceMusicTimer(float dt);  // True when the main theme is due and has not been started.
    static void startMainTheme();

    // The main theme is due again when the opening's time has passed once more.
    static void postponeMainTheme();
    // The hub's next visit begins with its opening piece again.
    static void restartMusicCycle();
};

}  // namespace qm

// The first screen of every run: the studio's logo and its jingle.
#pragma once

#include "ui/MenuScreen.h"

namespace qm {

class SplashScreen : public MenuScreen {
public:
    static SplashScreen* create();
    bool init();
    void onEnter() override;

private:
    void leave();

    Ref<Skeleton> logoSkeleton;
};

}  // namespace qm

// What the friend list, the inbox and the ranking share: the title bar, the touch gate, telling a tap from a drag,
// the music, and the way back to the hub once the title has slid out.
#pragma once

#include "ui/BoneFollowers.h"
#include "ui/MenuScreen.h"
#include "ui/TitleBar.h"

namespace qm {

class SocialScreen : public MenuScreen {
public:
    void onEnter() override;
    void update(float dt) override;

protected:
    static constexpr const char* kTabSound = "UI/ui_side_bar_button.m4a";
    static constexpr Vec2 kSecondTabOffset{0, -230};

    // One move of `dragStep` or more, up or down, makes a touch a drag.
    void buildFrame(const TitleBar::Looks& looks, float dragStep);
    // Only while the gate is open and nothing is loading.
    virtual void onTap(Vec2 point) = 0;
    virtual void updatePosition() {}

    static void switchTabs(Skeleton* from, Skeleton* to);
    static void slideAway(Node* node);  // Null is harmless.

    TitleBar titleBar;
    BoneFollowers followers;
    bool inputReady = false;
    bool dragged = false;

private:
    bool takesTouches() const;
};

}  // namespace qm

// What the friend list, the inbox and the ranking share: the title bar, the touch gate, telling a tap from a drag,
// the music, and the way back to the hub once the title has slid out.
#pragma once

#include "ui/BoneFollowers.h"
#include "ui/MenuScreen.h"
#include "ui/TitleBar.h"

namespace qm {

struct TabArt {
    const char* path;
    const char* baseSlot;
    const char* emblemSlot;
};

class SocialScreen : public MenuScreen {
public:
    void onEnter() override;
    void update(float dt) override;
    // As the social screens' lists and panels leave: after a tenth of a second, off to the right.
    static void slideAway(Node* node);  // Null is harmless.

protected:
    static constexpr const char* kChosenTabBase = "_images/ui/btn-frd-white";
    static constexpr const char* kIdleTabBase = "_images/ui/btn-frd-black";

    // One move of `dragStep` or more, up or down, makes a touch a drag.
    void buildFrame(const TitleBar::Looks& looks, float dragStep);
    // Only while the gate is open and nothing is loading.
    virtual void onTap(Vec2 point) = 0;
    virtual void updatePosition() {}
    bool isOnBack(Vec2 point) const override { return inputReady && titleBar.hitsBack(point); }
    // Presses back and plays the screen out; the title's "out" then leads to the hub.
    void goBack() override;
    virtual void outAnimation() = 0;

    // Tab 0 is on top, and starts as the chosen one.
    Skeleton* addTab(const TabArt& art, int index, const char* emblem);
    static void switchTabs(Skeleton* from, Skeleton* to);

    TitleBar titleBar;
    BoneFollowers followers;
    bool inputReady = false;
    bool dragged = false;

private:
    bool takesTouches() const;
};

}  // namespace qm

/*
 * Runs the frame of a social screen around one gate, inputReady. The end of the title's "in" opens
 * it, goBack() shuts it, and the end of "out" returns to the hub. In between, a touch reaches
 * onTap() only if it began and ended while touches were taken and was not a drag. buildFrame()
 * must run before onEnter(), which plays the title in.
 */
#include "screens/social/SocialScreen.h"

#include <cmath>

#include "engine/Director.h"
#include "ui/HomeState.h"

namespace qm {

void SocialScreen::buildFrame(const TitleBar::Looks& looks, float dragStep) {
    titleBar.build(this, looks);
    titleBar.title.skeleton->onEnd([this](int track) {
        const std::string_view animation = titleBar.title.skeleton->animationOn(track);
        if (animation == "in") inputReady = true;
        if (animation == "out") returnToHub();
    });

    const auto began = [this](const Touch& touch) {
        if (!takesTouches()) return false;
        showTapEffect(this, toLocal(touch.location));
        dragged = false;
        return true;
    };
    // Each move counts by itself: with a step of 50, two moves of 30 still leave a tap.
    const auto moved = [this, dragStep](const Touch& touch) { dragged |= std::abs(touch.delta().y) >= dragStep; };
    const auto ended = [this](const Touch& touch) {
        // Asked again, for loading may have started since the touch began.
        if (takesTouches() && !dragged) onTap(toLocal(touch.location));
    };
    listenToTouches({.began = began, .moved = moved, .ended = ended});
    scheduleUpdate();
}

bool SocialScreen::takesTouches() const {
    return inputReady && !isShowLoading() && !getInstance()->isShowFailed();
}

void SocialScreen::onEnter() {
    MenuScreen::onEnter();
    titleBar.playIn();
}

void SocialScreen::update(float dt) {
    HomeState::runMusicRule(dt);
    titleBar.update();
    followers.update();
    updatePosition();
}

void SocialScreen::goBack() {
    // Shut first, so that a second press during the way out is not taken.
    inputReady = false;
    titleBar.pressBack();
    outAnimation();
}

Skeleton* SocialScreen::addTab(const TabArt& art, int index, const char* emblem) {
    constexpr float kTabSpacing = 230;
    Skeleton* tab = loadSkeleton(this, art.path, Director::winCentre() - Vec2{0, kTabSpacing * index});
    tab->setAttachment(art.emblemSlot, emblem);
    tab->setAttachment(art.baseSlot, index == 0 ? kChosenTabBase : kIdleTabBase);
    return tab;
}

void SocialScreen::switchTabs(Skeleton* from, Skeleton* to) {
    playSound("UI/ui_side_bar_button.m4a");
    from->play(2, "btn-tab-off");
    to->play(2, "btn-tab-on");
}

void SocialScreen::slideAway(Node* node) {
    if (node) node->runAction(act::sequence({act::delay(0.1f), act::moveBy(1.0f / 6, {1546, 0})}));
}

}  // namespace qm

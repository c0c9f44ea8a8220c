/*
 * Works out the portrait strip, covers the rest with two bars, and wraps each screen in a scene
 * that also wakes a stalled server link.
 */
#include "ui/ScreenBorder.h"

#include <algorithm>

#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr float kStripHeightOverWidth = 1.775f;

ColorLayer* addBar(Node* parent, Size size, Vec2 anchor, Vec2 position) {
    ColorLayer* bar = parent->add(ColorLayer::create(kBlack, size));
    bar->setIgnoresAnchorForPosition(false);
    bar->setAnchor(anchor);
    bar->setPosition(position);
    bar->setGlobalZ(kTopGlobalZ);
    return bar;
}

// The link may have given up while no screen was there to offer a retry, and would never post this one's requests.
void resumeForgottenLink() {
    // While the failure pop-up is up, the retry is left to the player.
    if (!UI_Manager::getInstance()->isShowFailed()) serverLink().retryCommand();
}

}  // namespace

ScreenBorder* ScreenBorder::create() {
    return makeAndInit<ScreenBorder>();
}

float stripWidth() {
    const Size visible = Director::visibleSize();
    // A visible area of 1440 by 1775 gives a strip of 1000, and so bars of 220 each. At 1080 by
    // 1920 the width is the smaller value, and the bars have no width.
    return std::min(visible.width, visible.height / kStripHeightOverWidth);
}

bool ScreenBorder::init() {
    const Size visible = Director::visibleSize();
    const Vec2 origin = Director::visibleOrigin();
    const Size bar{(visible.width - stripWidth()) / 2, visible.height};
    leftBar = addBar(this, bar, Anchor::BottomLeft, origin);
    rightBar = addBar(this, bar, Anchor::BottomRight, origin + Vec2{visible.width, 0});
    return true;
}

Scene* sceneWith(Node* screen) {
    Scene* scene = Scene::create();
    screen->addChild(ScreenBorder::create());
    scene->addChild(screen);
    // Put off rather than done here, because the scene is not on stage yet.
    scene->after(0, resumeForgottenLink);
    return scene;
}

}  // namespace qm

#include "ui/ScreenBorder.h"

#include <algorithm>

#include "engine/Director.h"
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

}  // namespace

ScreenBorder* ScreenBorder::create() {
    return makeAndInit<ScreenBorder>();
}

bool ScreenBorder::init() {
    const Size visible = Director::visibleSize();
    const Vec2 origin = Director::visibleOrigin();
    const Size bar{std::max(0.0f, (visible.width - visible.height / kStripHeightOverWidth) / 2), visible.height};
    leftBar = addBar(this, bar, Anchor::BottomLeft, origin);
    rightBar = addBar(this, bar, Anchor::BottomRight, origin + Vec2{visible.width, 0});
    return true;
}

Scene* sceneWith(Node* screen) {
    Scene* scene = Scene::create();
    screen->addChild(ScreenBorder::create());
    scene->addChild(screen);
    return scene;
}

}  // namespace qm

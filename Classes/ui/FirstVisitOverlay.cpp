#include "ui/FirstVisitOverlay.h"

#include "core/Settings.h"
#include "engine/Director.h"
#include "ui/LabelStyle.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kTapToContinueText = 90034;
constexpr LabelStyle kHint = displayStyle(90, 55).startingHidden();
constexpr float kHintHeight = 100;
constexpr float kHintDelay = 1;
constexpr int kDimAlpha = 150;

}  // namespace

FirstVisitOverlay* FirstVisitOverlay::addUnlessSeen(Node* screen, const Looks& looks) {
    return Settings::getFlag(looks.seenKey) ? nullptr : screen->add(make<FirstVisitOverlay>(looks));
}

FirstVisitOverlay::FirstVisitOverlay(const Looks& looks) : seenKey(looks.seenKey) {
    const Vec2 centre = Director::winCentre();
    addShade(looks);

    Skeleton* notes = UI_Manager::loadSkeleton(this, looks.notes, centre);
    notes->setSkin(isChinese() ? "chin" : "eng");
    notes->setGlobalZ(looks.notesZ);

    const std::string text = UI_Manager::getTextByID(kTapToContinueText);
    hint = addLabel(this, text.empty() ? "" : "- " + text + " -", kHint.atGlobalZ(looks.hintZ),
                    {centre.x, Director::visibleOrigin().y + kHintHeight});
    setVisible(false);
}

void FirstVisitOverlay::addShade(const Looks& looks) {
    Node* stencil = Node::create();
    for (const Rect& hole : looks.holes) {
        ColorLayer* cutOut = stencil->add(ColorLayer::create(kBlack, hole.size()));
        cutOut->setPosition(Director::winCentre() + hole.origin());
        cutOut->setGlobalZ(looks.dimZ);
    }
    ClippingNode* clip = add(ClippingNode::create(stencil));
    clip->setInverted(true);
    clip->setGlobalZ(looks.dimZ);
    UI_Manager::addDimLayer(clip, kDimAlpha)->setGlobalZ(looks.dimZ);
}

void FirstVisitOverlay::reveal(float delay) {
    runAction(act::sequence({act::delay(delay), act::show()}));
    after(delay + kHintDelay, [this] {
        hint->setVisible(true);
        hint->runAction(act::forever(act::sequence({act::fadeTo(0.5f, 100), act::fadeTo(0.5f, 255)})));
    });
}

void FirstVisitOverlay::tap() {
    if (!hint->isVisible()) return;
    Settings::setFlag(seenKey, true);
    removeFromParent();
}

}  // namespace qm

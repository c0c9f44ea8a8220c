/*
 * Lays a dimming sheet with holes, a notes skeleton and a tap hint over a screen, all placed from
 * the middle of the window. It is built hidden; reveal shows it and later the hint, and from then
 * on a tap stores the seen flag and removes it.
 */
#include "ui/FirstVisitOverlay.h"

#include "core/Settings.h"
#include "engine/Director.h"
#include "ui/LabelStyle.h"
#include "ui/TapHint.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr LabelStyle kHint = displayStyle(90, 55);
constexpr float kHintDelay = 1;
constexpr int kDimAlpha = 150;

}  // namespace

FirstVisitOverlay* FirstVisitOverlay::addUnlessSeen(Node* screen, const Looks& looks) {
    return Settings::getFlag(looks.seenKey) ? nullptr : screen->add(make<FirstVisitOverlay>(looks));
}

// Only the pointer to the key is kept, so the string must outlive the overlay, as a literal does.
FirstVisitOverlay::FirstVisitOverlay(const Looks& looks) : seenKey(looks.seenKey) {
    const Vec2 centre = Director::winCentre();
    addShade(looks);

    notes = UI_Manager::loadSkeleton(this, looks.notes, centre);
    notes->setSkin(isChinese() ? "chin" : "eng");
    notes->setGlobalZ(looks.notesZ);
    notes->bone("hint").x = looks.hintAt.x;
    notes->bone("hint").y = looks.hintAt.y;
    // Carries the bone's new place through to the pose. The hint below uses the same offset from
    // the same centre, so the two meet.
    notes->updateWorldTransform();

    hint = addTapHint(this, kHint.atGlobalZ(looks.hintZ), centre + looks.hintAt);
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
    // Inverted, the clip draws everywhere but on the stencil's shapes, which turns the rectangles
    // into holes in the dimming.
    clip->setInverted(true);
    clip->setGlobalZ(looks.dimZ);
    UI_Manager::addDimLayer(clip, kDimAlpha)->setGlobalZ(looks.dimZ);
}

void FirstVisitOverlay::reveal(float delay) {
    runAction(act::sequence({act::delay(delay), act::show()}));
    // The hint trails the notes by a second: a delay of 0.5 shows the notes at 0.5 and the hint at
    // 1.5.
    after(delay + kHintDelay, [this] { showTapHint(hint, true); });
}

void FirstVisitOverlay::tap() {
    if (!hint->isVisible()) return;
    Settings::setFlag(seenKey, true);
    // Comes last, because leaving the parent may destroy this overlay, and seenKey is one of its
    // members.
    removeFromParent();
}

}  // namespace qm

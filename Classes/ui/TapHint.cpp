/*
 * Builds the hint once; showTapHint then starts and stops its blinking.
 */
#include "ui/TapHint.h"

#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr float kBlinkSeconds = 0.5f;
constexpr int kDimmest = 100;

}  // namespace

Label* addTapHint(Node* parent, const LabelStyle& style, Vec2 position) {
    // An empty text gives an empty label, not a bare pair of dashes.
    const std::string text = UI_Manager::getTextByID(TextId::TapToContinue);
    return addLabel(parent, text.empty() ? "" : "- " + text + " -", style.startingHidden(), position);
}

void showTapHint(Label* hint, bool shows) {
    // Without this, each call would stack another endless blink. A fade cut short leaves the
    // opacity somewhere from 100 to 255, hence the reset.
    hint->stopAllActions();
    hint->setOpacity(255);
    hint->setVisible(shows);
    if (!shows) return;
    hint->runAction(
        act::forever(act::sequence({act::fadeTo(kBlinkSeconds, kDimmest), act::fadeTo(kBlinkSeconds, 255)})));
}

}  // namespace qm

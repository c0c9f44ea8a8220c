/*
 * Asks whether to buy, showing the balance before and after the price is taken. The alert is built
 * hidden, and open fills it in and shows it. press only reports which button was hit, so its
 * caller has to act on the answer and call close. Closing takes time: the layer hides and closed
 * is called when the box has finished its "out" animation.
 */
#include "screens/collection/PackAlert.h"

#include "core/Placeholders.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr Color kInk{52, 52, 52};
constexpr Color kShortfall{255, 107, 107};
constexpr Vec2 kButtonsOffset{0, 586};

constexpr LabelStyle kOkStyle = displayStyle(112, 60, kDarkText).atZ(50);
constexpr LabelStyle kCancelStyle = kOkStyle.colored(kGreyText).anchored(Anchor::Left);
constexpr LabelStyle kMessageStyle{.english = {Font::Display, 80},
                                   .chinese = {Font::Chinese, 60},
                                   .color = kInk,
                                   .anchor = Anchor::TopLeft,
                                   .box = {900, 800}};
constexpr LabelStyle kBalanceStyle{.english = {Font::Display, 100}, .color = kInk, .anchor = {0.3f, 0.5f}};

}  // namespace

PackAlert* PackAlert::create(std::function<void()> closed) {
    return make<PackAlert>(std::move(closed));
}

PackAlert::PackAlert(std::function<void()> closed) : ColorLayer({0, 0, 0, 128}) {
    const Vec2 centre = Director::winCentre();
    box = UI_Manager::loadSkeleton(this, "ui_alert/alert-big-A", centre);
    okButton = UI_Manager::loadSkeleton(this, "ui/btn-ok", centre + kButtonsOffset);
    cancelButton = UI_Manager::loadSkeleton(this, "ui/btn-back", centre + kButtonsOffset);
    addLabel(this, TextId::Confirm, kOkStyle, centre + Vec2{440, -302});
    addLabel(this, TextId::Cancel, kCancelStyle, centre + Vec2{isChinese() ? -470.0f : -490.0f, -302});

    // The changing labels share one node, so that close can hide them at once while the box still
    // plays out.
    texts = add(Node::create(), 1);
    messageLabel = addLabel(texts, "", kMessageStyle, centre + Vec2{-448, 458});
    nowLabel = addLabel(texts, "", kBalanceStyle, centre + Vec2{-226, -134});
    afterLabel = addLabel(texts, "", kBalanceStyle, centre + Vec2{320, -134});

    setVisible(false);
    box->onEnd([this, closed = std::move(closed)](int track) {
        // The end of "in" arrives here too and must not hide the alert that has just opened.
        if (box->animationOn(track) != "out") return;
        // Hidden before the callback, so that closed may open the alert again without its being
        // hidden straight after.
        setVisible(false);
        closed();
    });
}

void PackAlert::open(const std::string& question, const char* currency, int balance, int price) {
    messageLabel->setText(breakAtHash(question));
    // Widened before subtracting, so that extreme values cannot overflow an int. A balance of 100
    // and a price of 250 give -150, which is shown as it is, in the shortfall colour.
    const std::int64_t left = std::int64_t{balance} - price;
    nowLabel->setText(std::to_string(balance));
    afterLabel->setText(std::to_string(left));
    // The style is set on each open, since the colour of an earlier question would otherwise
    // remain.
    restyle(afterLabel, kBalanceStyle.colored(left < 0 ? kShortfall : kInk));

    box->setSkin(currency);
    box->play(0, "in");
    texts->setVisible(true);
    setVisible(true);
}

void PackAlert::close() {
    box->play(1, "out");
    texts->setVisible(false);
}

PackAlert::Answer PackAlert::press(Vec2 point) {
    if (kBackButton.closesOn(cancelButton, point)) {
        cancelButton->play(2, "onPress");
        UI_Manager::playSound(Sound::Back);
        return Answer::Cancel;
    }
    if (!kOkButton.isHit(okButton, point)) return Answer::None;
    okButton->play(2, "onPress");
    UI_Manager::playSound(Sound::OkWithMoney);
    UI_Manager::playSound(Sound::Ok);
    return Answer::Confirm;
}

}  // namespace qm

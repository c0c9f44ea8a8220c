// The message box with one button or two. Its frame is built once and reused; its labels are made for each message.
#include "core/Settings.h"
#include "engine/Director.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr float kDimZ = 99;
constexpr float kBoxZ = 100;

constexpr LabelStyle kMessage{.english = {Font::Display, 90},
                              .chinese = {Font::Chinese, 60},
                              .box = {900, 400},
                              .align = HAlign::Centre,
                              .verticalAlign = VAlign::Centre,
                              .globalZ = 105};
constexpr LabelStyle kRightCaption = displayStyle(112, 60, kDarkText).atGlobalZ(101);
constexpr LabelStyle kLeftCaption = kRightCaption.colored({153, 153, 152}).startingHidden();

constexpr Vec2 kMessageOffset{0, 30};
constexpr Vec2 kCaptionOffset{0, -154};
constexpr float kButtonSpread = 306;

// The message is centred on its offset, so it may reach as far above it as down to the buttons' top.
constexpr float kButtonHalfHeight = 66;
constexpr float kGapAboveButtons = 12;
constexpr float kMessageRoom = 2 * (kMessageOffset.y - kCaptionOffset.y - kButtonHalfHeight - kGapAboveButtons);
constexpr float kFontStep = 0.9f;
constexpr float kSmallestFontShare = 0.5f;

// The store asks for a sign-in before it has any text of the server's to say so with.
std::string wordingOf(const std::string& text) {
    if (text != "Login in!") return text;
    return isChinese() ? "請登入 Google Play 商店" : "Please sign in Google Play store";
}

// What the lines themselves take of the box.
float textHeight(Label* label) {
    label->setBox({kMessage.box.width, 0});
    const float height = label->contentSize().height;
    label->setBox(kMessage.box);
    return height;
}

// A message that would run into the buttons is set smaller, rather than the buttons covering it.
void fitAboveButtons(Label* message) {
    const Face& face = kMessage.face();
    for (float size = face.size; size >= face.size * kSmallestFontShare; size *= kFontStep) {
        message->setFont(face.font, size);
        if (textHeight(message) <= kMessageRoom) return;
    }
}

void colorLetters(Label* label, Color color, int from, int to) {
    label->setTextColor(from == -1 ? kDarkText : kWhite);
    for (int i = 0; i < label->letterCount(); ++i) {
        label->setLetterColor(i, from == -1 ? kWhite : i >= from && i < to ? color : kDarkText);
    }
}

}  // namespace

void UI_Manager::showMsgBox(Node* parent, const std::string& text, Color color, int from, int to) {
    if (!msgBoxSkeleton || msgBoxSkeleton->parent() != parent) buildMsgBox(parent);
    if (!msgBoxLabel) addMsgBoxLabels(parent, wordingOf(text));
    showMsgBoxButtons(1);
    colorLetters(msgBoxLabel, color, from, to);

    msgBoxSkeleton->clearTracks();
    msgBoxSkeleton->play(0, "in");
    msgBoxSkeleton->setVisible(true);
    msgBoxDimLayer->setVisible(true);
    playSound(Sound::PopUp);
}

void UI_Manager::showConfirmMsgBox(Node* parent, const std::string& text) {
    showConfirmMsgBox(parent, text, {}, -1, -1);
    msgBoxLabel->setAlignment(HAlign::Left, VAlign::Centre);
}

void UI_Manager::showConfirmMsgBox(Node* parent, const std::string& text, Color color, int from, int to) {
    showMsgBox(parent, text, color, from, to);
    showMsgBoxButtons(2);
}

void UI_Manager::confirmMsgToMsgBox(const std::string& text) {
    if (!msgBoxLabel) return;
    msgBoxLabel->setText(text);
    fitAboveButtons(msgBoxLabel);
    colorLetters(msgBoxLabel, {}, -1, -1);
    showMsgBoxButtons(1);
}

void UI_Manager::hideMsgBox() {
    if (!msgBoxSkeleton) return;
    playSound(Sound::PopAway);
    msgBoxSkeleton->play(1, "out");
    isMsgBoxReady = false;
    for (const SkeletonButton& button : {kCentreButton, kLeftButton, kRightButton}) {
        button.setShown(msgBoxSkeleton, false);
    }
    msgBoxSkeleton->setVisible(false);
    msgBoxDimLayer->setVisible(false);
    removeMsgBoxLabels();
}

bool UI_Manager::isShowMsgBox() const {
    return msgBoxSkeleton && msgBoxSkeleton->isVisible();
}

// The right button of a pair confirms; the centre one and the left one only close the box.
bool UI_Manager::hitsMsgBox(const SkeletonButton& button, Vec2 point) const {
    if (!isShowMsgBox() || !isMsgBoxReady || !button.isShown(msgBoxSkeleton)) return false;
    const bool confirms = std::string_view(button.slot) == kRightButton.slot;
    return confirms ? button.isHit(msgBoxSkeleton, point) : button.closesOn(msgBoxSkeleton, point);
}

bool UI_Manager::dismissMsgBoxAt(Vec2 point) {
    if (!hitsMsgBox(kCentreButton, point)) return false;
    msgBoxSkeleton->play(2, "btn-centre-onPress");
    hideMsgBox();
    playSound(Sound::Ok);
    return true;
}

void UI_Manager::buildMsgBox(Node* parent) {
    // The shared instance's box may still lie on a screen further down the stack.
    removeMsgBoxLabels();
    if (msgBoxSkeleton) msgBoxSkeleton->removeFromParent();
    if (msgBoxDimLayer) msgBoxDimLayer->removeFromParent();

    isMsgBoxReady = false;
    msgBoxDimLayer = addDimLayer(parent, 128);
    msgBoxDimLayer->setGlobalZ(kDimZ);
    msgBoxSkeleton = loadSkeleton(parent, "ui_alert/alert-small", Director::winCentre());
    msgBoxSkeleton->setGlobalZ(kBoxZ);
    msgBoxSkeleton->onEnd(whileAlive(this, [this](int) {
        if (isShowMsgBox() && msgBoxSkeleton->isPlaying("in")) isMsgBoxReady = true;
    }));
}

void UI_Manager::addMsgBoxLabels(Node* parent, const std::string& text) {
    const Vec2 captions = Director::winCentre() + kCaptionOffset;
    msgBoxLabel = addLabel(parent, text, kMessage, Director::winCentre() + kMessageOffset);
    fitAboveButtons(msgBoxLabel);
    msgBoxRightLabel = addLabel(parent, TextId::Ok, kRightCaption, captions);
    msgBoxLeftLabel = addLabel(parent, TextId::Cancel, kLeftCaption, captions - Vec2{kButtonSpread, 0});
}

void UI_Manager::removeMsgBoxLabels() {
    for (Weak<Label>* label : {&msgBoxLabel, &msgBoxRightLabel, &msgBoxLeftLabel}) {
        if (*label) (*label)->removeFromParent();
        *label = nullptr;
    }
}

void UI_Manager::showMsgBoxButtons(int count) {
    const bool pair = count == 2;
    kCentreButton.setShown(msgBoxSkeleton, !pair);
    kLeftButton.setShown(msgBoxSkeleton, pair);
    kRightButton.setShown(msgBoxSkeleton, pair);
    msgBoxLeftLabel->setVisible(pair);
    msgBoxRightLabel->setText(getTextByID(pair ? TextId::Confirm : TextId::Ok));
    msgBoxRightLabel->setX(Director::winCentre().x + (pair ? kButtonSpread : 0));
}

}  // namespace qm

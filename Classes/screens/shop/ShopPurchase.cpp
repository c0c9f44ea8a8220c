// A purchase: the question, the wait for the store and the server, and the box that tells how it went.
#include "core/Placeholders.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "net/PelkoComm.h"
#include "screens/shop/Shop.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"

namespace qm {
namespace {

constexpr int kFailureText = 91214;
constexpr int kSuccessText = 91215;

constexpr SkeletonButton kPriceButton{"btn-price", "_images/ui/btn-green"};
constexpr SkeletonButton kCancelButton{kLeftButton.bone, kLeftButton.slot, Anchor::Centre, {320, 132}};

constexpr LabelStyle centredText(float englishSize, float chineseSize) {
    LabelStyle style = displayStyle(englishSize, chineseSize, kDarkText);
    style.box = {900, 400};
    style.align = HAlign::Centre;
    style.verticalAlign = VAlign::Centre;
    return style;
}
constexpr LabelStyle kQuestion = centredText(90, 60);
constexpr LabelStyle kApology = centredText(112, 60);
constexpr LabelStyle kThanks = centredText(112, 72);
constexpr LabelStyle kCaption = displayStyle(112, 60, kDarkText);
constexpr LabelStyle kAmount{.english = {Font::Display, 112}, .color = kDarkText};

constexpr int kBoxZ = 100;
constexpr int kPressTrack = 3;
constexpr int kCancelTrack = 4;
constexpr float kSuccessIconScale = 1.5f;
constexpr float kPauseBeforeStore = 0.2f;

}  // namespace

void Shop::Box::build(Node* screen, const char* path) {
    layer = addDimLayer(screen, 128, kBoxZ);
    layer->setVisible(false);
    skeleton = loadSkeleton(layer, path, Director::winCentre());
    skeleton->onEnd([this](int track) {
        if (skeleton->animationOn(track) == "out") layer->setVisible(false);
    });
}

void Shop::Box::open() {
    isOpen = true;
    layer->setVisible(true);
    text->setVisible(true);
    skeleton->clearTracks();
    skeleton->setBonesToSetupPose();
    skeleton->play(0, "in");
    playSound(Sound::PopUp);
}

void Shop::Box::close() {
    isOpen = false;
    text->setVisible(false);
    skeleton->play(1, "out");
    playSound(Sound::PopAway);
}

bool Shop::Box::press(const SkeletonButton& button, Vec2 point, int track) {
    if (!isOpen || !button.isHit(skeleton, point)) return false;
    skeleton->play(track, std::string(button.bone) + "-onPress");
    return true;
}

void Shop::buildBoxes() {
    const auto addText = [this](const Box& box, const auto& text, const LabelStyle& style, const char* bone,
                                Vec2 offset = {}, float scale = 0) {
        return followers.add(addLabel(box.layer, text, style), box.skeleton, bone, offset, scale);
    };

    failBox.build(this, "ui_alert/alert-small");
    kLeftButton.setShown(failBox.skeleton, false);
    kRightButton.setShown(failBox.skeleton, false);
    failBox.text = addText(failBox, breakAfterComma(getTextByID(kFailureText)), kApology, "txt-content");
    addText(failBox, TextId::Ok, kCaption, "btn-txt");

    successBox.build(this, "ui_alert/alert-big-B");
    successBox.text = addText(successBox, kSuccessText, kThanks, "txt-content", {0, -40});
    addText(successBox, TextId::Ok, kCaption, "btn-centre", {}, 1);
    Skeleton* successItemBox = loadSkeleton(successBox.layer, "ui_alert/alert-big-item", Director::winCentre());
    successIcon = loadImg(successBox.layer, "ui/png/get_coin2.png", Director::winCentre());
    successIcon->setScale(kSuccessIconScale);
    successAmount = followers.add(addLabel(successBox.layer, "", kAmount), successItemBox, "txt-content2", {0, 20});

    confirmBox.build(this, "ui_alert/alert-small");
    kCentreButton.setShown(confirmBox.skeleton, false);
    confirmBox.text = addText(confirmBox, "", kQuestion, "txt-content");
    addText(confirmBox, TextId::Cancel, kCaption.colored(kGreyText), "btn-txt2");
    addText(confirmBox, TextId::Confirm, kCaption, "btn-txt3");
}

void Shop::touchPriceButtons(Vec2 point) {
    for (const Row& row : rows) {
        if (!kPriceButton.isHit(row.button, point)) continue;
        row.button->play(0, "btn-price-onPress");
        showConfirmMsgBox(row.offer);
        playSound(Sound::Tick);
        pendingPurchase = row.offer.pack;
        return;
    }
}

void Shop::touchBoxes(Vec2 point) {
    if (successBox.press(kCentreButton, point, kPressTrack)) {
        hideSuccessMsgBox();
        playSound(Sound::Ok);
    } else if (!confirmBox.isOpen && failBox.press(kCentreButton, point, kPressTrack)) {
        hideFailMsgBox();
        playSound(Sound::Ok);
    } else if (confirmBox.press(kRightButton, point, kPressTrack)) {
        confirmPurchase();
    } else if (confirmBox.press(kCancelButton, point, kCancelTrack)) {
        playSound(Sound::Back);
        hideConfirmMsgBox();
    }
}

void Shop::confirmPurchase() {
    hideConfirmMsgBox();
    playSound(Sound::OkWithMoney);
    playSound(Sound::Ok);
    touchEnabled = false;  // Until the overlay takes over.
    after(kPauseBeforeStore, [this] {
        touchEnabled = true;
        isPurchasing = true;
        showLoading();
        pendingPurchase->purchase();
    });
}

void Shop::notify(PelkoComm* link) {
    const EVENT_TYPE event = link->getEventType();
    for (const Panel& panel : panels) {
        if (event == panel.category->receiptEvent) return acceptReceipt(panel);
    }
    switch (event) {
        case EVENT_BATCH_FAILED: return showConnectionFailure();
        case EVENT_PURCHASE_CANCEL: return endPurchase();
        case EVENT_PURCHASE_FAIL: endPurchase(); return showFailMsgBox();
        case EVENT_PURCHASE_DONE: endPurchase(); return receiptAccepted ? showSuccessMsgBox() : showFailMsgBox();
        default: return;
    }
}

void Shop::acceptReceipt(const Panel& panel) {
    const JsonView answer = cached(panel.category->receiptAnswer);
    receiptAccepted = answer.succeeded();
    serverLink().adopt(Document::PlayerData, answer);
    panel.counter->setText(groupDigits(cached(Document::PlayerData)["player"][panel.category->balance].asInt()));
    setTexture(successIcon, panel.category->icon);
}

void Shop::endPurchase() {
    isPurchasing = false;
    hideLoading();
}

void Shop::showConfirmMsgBox(const ShopOffer& offer) {
    debugLog("showConfirmMsgBox");
    const std::string question = getTextByID(offer.pack->questionTextId);
    const double price = offer.price;
    confirmBox.text->setText(fillPlaceholders(isChinese() ? breakAtHash(question) : question, {price}));
    confirmBox.open();
}

void Shop::hideConfirmMsgBox() {
    confirmBox.close();
    debugLog("hideConfirmMsgBox");
}

void Shop::showFailMsgBox() {
    debugLog("showFailMsgbox");
    failBox.open();
}

void Shop::hideFailMsgBox() {
    failBox.close();
    debugLog("hideFailMsgBox");
}

void Shop::showSuccessMsgBox() {
    successBox.open();
    successIcon->setVisible(true);
    successAmount->setText(pendingPurchase ? std::to_string(pendingPurchase->amount) : "");
    successAmount->setVisible(true);
}

void Shop::hideSuccessMsgBox() {
    successBox.close();
    successIcon->setVisible(false);
    successAmount->setVisible(false);
}

}  // namespace qm

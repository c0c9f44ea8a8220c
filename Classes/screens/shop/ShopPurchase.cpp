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
// Box uses track 0 for "in" and 1 for "out", so a press on track 3 or 4 plays alongside them and
// does not replace them.
constexpr int kCancelTrack = 4;
constexpr float kSuccessIconScale = 1.5f;
constexpr float kPauseBeforeStore = 0.2f;

}  // namespace

void Shop::Box::build(Node* screen, const char* path) {
    layer = addDimLayer(screen, 128, kBoxZ);
    layer->setVisible(false);
    skeleton = loadSkeleton(layer, path, Director::winCentre());
    // The handler runs for every track that ends, but only the end of "out" hides the layer; the
    // end of "in" or of a press leaves the box up. It holds the address of this Box, which must
    // not be moved or copied elsewhere after building.
    skeleton->onEnd([this](int track) {
        if (skeleton->animationOn(track) == "out") layer->setVisible(false);
    });
}

void Shop::Box::open() {
    isOpen = true;
    layer->setVisible(true);
    text->setVisible(true);
    // Clearing the tracks leaves the bones where the last "out" or press put them, so they are
    // also set back before "in" starts.
    skeleton->clearTracks();
    skeleton->setBonesToSetupPose();
    skeleton->play(0, "in");
    playSound(Sound::PopUp);
}

void Shop::Box::close() {
    // Presses are refused from this moment, although the layer stays visible until "out" has
    // ended. A second tap during the animation therefore does nothing.
    isOpen = false;
    text->setVisible(false);
    skeleton->play(1, "out");
    playSound(Sound::PopAway);
}

bool Shop::Box::press(const SkeletonButton& button, Vec2 point, int track) {
    // The press animation plays only when the box is open and the button was hit. playPress
    // returns true in every case, so the result is simply whether the press counted.
    return isOpen && button.isHit(skeleton, point) && playPress(button, track);
}

bool Shop::Box::pressToClose(const SkeletonButton& button, Vec2 point, int track) {
    return isOpen && button.closesOn(skeleton, point) && playPress(button, track);
}

bool Shop::Box::playPress(const SkeletonButton& button, int track) {
    // The animation is named after the bone: a bone "btn-price" would play "btn-price-onPress". A
    // button used with press or pressToClose needs an animation of that name.
    skeleton->play(track, std::string(button.bone) + "-onPress");
    return true;
}

void Shop::buildBoxes() {
    // Hangs a label on a bone of the box. The box must have been built already, since its layer
    // and skeleton are used at once.
    const auto addText = [this](const Box& box, const auto& text, const LabelStyle& style, const char* bone,
                                Vec2 offset = {}, float scale = 0) {
        return followers.add(addLabel(box.layer, text, style), box.skeleton, bone, offset, scale);
    };

    failure.build(this, "ui_alert/alert-small");
    success.build(this, "ui_alert/alert-big-B");
    confirmation.build(this, "ui_alert/alert-small");

    kLeftButton.setShown(failBox, false);
    kRightButton.setShown(failBox, false);
    // Only the label kept in text is shown and hidden by open and close. The captions just follow
    // their bones and disappear with the layer.
    failure.text = addText(failure, breakAfterComma(getTextByID(kFailureText)), kApology, "txt-content");
    addText(failure, TextId::Ok, kCaption, "btn-txt");

    successItemBox = loadSkeleton(successLayer, "ui_alert/alert-big-item", Director::winCentre());
    success.text = addText(success, kSuccessText, kThanks, "txt-content", {0, -40});
    addText(success, TextId::Ok, kCaption, "btn-centre", {}, 1);
    successIcon = loadImg(successLayer, "ui/png/get_coin2.png", Director::winCentre());
    successIcon->setScale(kSuccessIconScale);
    successAmount = followers.add(addLabel(successLayer, "", kAmount), successItemBox, "txt-content2", {0, 20});

    kCentreButton.setShown(confirmBox, false);
    // Left empty here, as showConfirmMsgBox fills in the question and price of the tapped row each
    // time.
    confirmation.text = addText(confirmation, "", kQuestion, "txt-content");
    addText(confirmation, TextId::Cancel, kCaption.colored(kGreyText), "btn-txt2");
    addText(confirmation, TextId::Confirm, kCaption, "btn-txt3");
}

void Shop::touchPriceButtons(Vec2 point) {
    const std::optional<Category> open = categoryNamed(currentCategory);
    // Without an open category the loop does not run at all. The index r serves both the row's
    // button and the category's packs and prices, so the rows must be in the order of the packs.
    for (int r = 0; open && r < std::ssize(rowButtons); ++r) {
        if (!kPriceButton.isHit(rowButtons[r], point)) continue;
        rowButtons[r]->play(0, "btn-price-onPress");
        pricePressActive = true;
        pricePressTime = 0;
        showConfirmMsgBox(*open, r);
        playSound(Sound::Tick);
        // The name is kept, not a pointer. confirmPurchase and showSuccessMsgBox look the pack up
        // again, and a cancelled question leaves the name in place until the next tap replaces it.
        pendingPurchase = open->packs[r]->name;
        return;
    }
}

void Shop::touchBoxes(Vec2 point) {
    // One touch reaches at most one box. Success is asked first, and failure is skipped while the
    // question is open.
    if (success.pressToClose(kCentreButton, point, kPressTrack)) {
        hideSuccessMsgBox();
        playSound(Sound::Ok);
    } else if (!confirmation.isOpen && failure.pressToClose(kCentreButton, point, kPressTrack)) {
        hideFailMsgBox();
        playSound(Sound::Ok);
    } else if (confirmation.press(kRightButton, point, kPressTrack)) {
        confirmPurchase();
    } else if (confirmation.pressToClose(kCancelButton, point, kCancelTrack)) {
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
        // Touches come back before the pack is looked up, so an unknown name ends here with the
        // screen usable and no overlay shown.
        touchEnabled = true;
        const ShopPack* pack = packNamed(pendingPurchase);
        if (!pack) return;
        // The flag and the overlay are set before the store is called, because notify ends both
        // through endPurchase. Setting them afterwards could bring back the overlay for a purchase
        // that has already been answered.
        isPurchasing = true;
        showLoading();
        pack->purchase();
    });
}

void Shop::notify(PelkoComm* link) {
    const EVENT_TYPE event = link->getEventType();
    // A receipt that an earlier visit sent is credited, but it is not the purchase that this visit may be waiting for.
    if (event != EVENT_BATCH_FAILED && link->announcesLateAnswer()) return showBalances();
    // A receipt does not end the purchase. It only records its result and updates the balance; the
    // overlay stays until one of the events below arrives.
    for (int i = 0; i < std::ssize(kShopCategories); ++i) {
        if (event == kShopCategories[i].receiptEvent) return acceptReceipt(category(i));
    }
    switch (event) {
        case EVENT_BATCH_FAILED: return showConnectionFailure();
        // A cancelled purchase only takes the overlay away, without a box.
        case EVENT_PURCHASE_CANCEL: return endPurchase();
        case EVENT_PURCHASE_FAIL: endPurchase(); return showFailMsgBox();
        // The result depends on the last receipt, so that has to be handled before this event. A
        // refused receipt shows the failure box even though the purchase is reported as done.
        case EVENT_PURCHASE_DONE: endPurchase(); return receiptAccepted ? showSuccessMsgBox() : showFailMsgBox();
        default: return;
    }
}

void Shop::acceptReceipt(Category category) {
    const JsonView answer = cached(category.goods.receiptAnswer);
    receiptAccepted = answer.succeeded();
    // The new player data must be in the cache before showBalance reads it; the other way round,
    // the counter would show the old balance.
    serverLink().adopt(Document::PlayerData, answer);
    showBalance(category);
}

void Shop::showBalance(Category category) {
    category.counter->setText(groupDigits(cached(Document::PlayerData)["player"][category.goods.balance].asInt()));
}

void Shop::showBalances() {
    for (int i = 0; i < std::ssize(kShopCategories); ++i) showBalance(category(i));
}

void Shop::endPurchase() {
    isPurchasing = false;
    hideLoading();
}

void Shop::showConfirmMsgBox(Category category, int row) {
    debugLog("showConfirmMsgBox");
    const std::string question = getTextByID(category.packs[row]->questionTextId);
    const double price = category.prices[row];
    // For Chinese the question is broken at its hash marks first and the price filled in
    // afterwards. The text is complete before the box opens.
    confirmation.text->setText(fillPlaceholders(isChinese() ? breakAtHash(question) : question, {price}));
    confirmation.open();
}

void Shop::hideConfirmMsgBox() {
    confirmation.close();
    debugLog("hideConfirmMsgBox");
}

void Shop::showFailMsgBox() {
    debugLog("showFailMsgbox");
    failure.open();
}

void Shop::hideFailMsgBox() {
    failure.close();
    debugLog("hideFailMsgBox");
}

// The icon and the amount are those of the purchase under way, whichever receipt came back.
void Shop::showSuccessMsgBox() {
    success.open();
    const ShopPack* pack = packNamed(pendingPurchase);
    // If no pack has the pending name, the icon keeps its earlier picture and the amount below is
    // left blank.
    if (const ShopCategory* bought = pack ? categoryOf(*pack) : nullptr) setTexture(successIcon, bought->icon);
    successIcon->setVisible(true);
    successAmount->setText(pack ? std::to_string(pack->amount) : "");
    successAmount->setVisible(true);
}

void Shop::hideSuccessMsgBox() {
    success.close();
    // The icon and the amount are not part of Box, whose close hides only its own text. They are
    // hidden here so that they don't linger during "out".
    successIcon->setVisible(false);
    successAmount->setVisible(false);
}

}  // namespace qm

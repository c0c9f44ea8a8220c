/*
 * Builds the store screen, routes its touches and plays it in and out. init creates layers, boxes
 * and panels; onEnter starts the entrance and fills each category's rows from the store's prices
 * and the server's quantities. Animation ends drive the rest: the key panel's entrance opens the
 * first list, and the back button's press starts the exit that leads to the hub. Category code is
 * written once and reaches the right fields through category(). Two flags, touchEnabled and
 * listsAreMoving, hold touches back while things move.
 */
#include "screens/shop/Shop.h"

#include "core/Navigator.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "net/PelkoComm.h"
#include "ui/HomeState.h"

namespace qm {
namespace {

constexpr int kTitleText = 90308;

constexpr const char* kBoxPanelSlot = "_images/ui/rect-round";

constexpr int kPanelZ = 10;
constexpr int kLabelZ = 11;
constexpr LabelStyle kTimes{.english = {Font::Black, 72}, .anchor = Anchor::Left, .z = kLabelZ, .hidden = true};
constexpr LabelStyle kCounter{.english = {Font::Display, 90}, .anchor = Anchor::Right, .z = kLabelZ, .hidden = true};

constexpr LabelStyle titleStyle(const ShopCategory::Colors& colors) {
    return {.english = {Font::Display, 180},
            .chinese = {.font = Font::Chinese, .size = 110, .outline = {colors.titleOutline, 6}},
            .color = colors.title,
            .anchor = Anchor::BottomLeft,
            .z = kLabelZ,
            .hidden = true};
}

constexpr float kTopPanelHeight = 600;
constexpr float kPanelSpacing = 271;
constexpr float kEnglishTitleDrop = 30;
constexpr float kTimesWidth = 50;
constexpr float kPricePressSeconds = 1.0f / 6;

// Calls back when that animation ends, on whichever track.
void whenEnded(Skeleton* skeleton, std::string_view animation, std::function<void()> callback) {
    // The listener hears every track end, so it compares the animation on that track with the one
    // awaited. The string_view is captured without its text, so pass a literal or something else
    // that outlives the skeleton.
    skeleton->onEnd([=](int track) {
        if (skeleton->animationOn(track) == animation) callback();
    });
}

}  // namespace

Shop* Shop::create(int openCategory) {
    return makeAndInit<Shop>(openCategory);
}

Shop::Shop(int openCategory) : openCategory(openCategory) {}

// The result holds references to the screen's fields, so a Category passed by value still fills
// the real panel, labels and vectors. index must be 0 to 3, in the order of kShopCategories.
Shop::Category Shop::category(int index) {
    const ShopCategory& goods = kShopCategories[index];
    Ref<Label>& times = timesLabels[index];
    Ref<Label>& counter = counterLabels[index];
    switch (index) {
        case kGems: return {goods, gemLayer, gemPanel, gemPrices, gemQuantities, gemPacks, times, counter};
        case kCoins: return {goods, coinLayer, coinPanel, coinPrices, coinQuantities, coinPacks, times, counter};
        case kKeys: return {goods, keyLayer, keyPanel, keyPrices, keyQuantities, keyPacks, times, counter};
        default: return {goods, rerollLayer, rerollPanel, rerollPrices, rerollQuantities, rerollPacks, times, counter};
    }
}

std::optional<Shop::Category> Shop::categoryNamed(std::string_view name) {
    for (int i = 0; i < std::ssize(kShopCategories); ++i) {
        if (kShopCategories[i].name == name) return category(i);
    }
    return std::nullopt;
}

bool Shop::init() {
    // The layers come first because buildPanel adds its skeleton and labels to them.
    for (Ref<Layer>* layer : {&gemLayer, &coinLayer, &keyLayer, &rerollLayer}) *layer = add(Layer::create());
    shopContent = cached(Document::ShopContent).value();
    buildBoxes();
    addHubBackground(this);
    addDimLayer(this, 200, -10);
    for (int i = 0; i < std::ssize(kShopCategories); ++i) {
        // The panels stand 271 apart from the top down: 600, 329 and 58 above the centre, then 213
        // below it.
        buildPanel(category(i), Director::winCentre().y + kTopPanelHeight - i * kPanelSpacing);
    }
    titleBar.build(this, {.skin = "shop", .textId = kTitleText});

    // All four panels start "in" together in onEnter, so the end of one stands for all.
    whenEnded(keyPanel, "in", [this] { openFirstList(); });
    whenEnded(titleBar.title.skeleton, "out", returnToHub);
    // The end of "in" lets touches through as far as touchEnabled goes; takesTouches also waits
    // for listsAreMoving, which starts out true. The end of "onPress" begins the exit.
    titleBar.back.skeleton->onEnd([this](int track) {
        const std::string_view animation = titleBar.back.skeleton->animationOn(track);
        if (animation == "in") touchEnabled = true;
        if (animation == "onPress") outAnimation();
    });
    listenToTouches({.began = [this](const Touch& touch) { return onTouchBegan(toLocal(touch.location)); },
                     .ended = [this](const Touch& touch) { onTouchEnded(toLocal(touch.location)); }});

    debugLog("country = %s", serverLink().getUserCountry().c_str());
    scheduleUpdate();
    return true;
}

void Shop::buildPanel(Category category, float y) {
    const ShopCategory& goods = category.goods;
    category.panel = loadSkeleton(category.layer, "ui_shop/shop", {Director::winCentre().x, y}, kPanelZ);
    category.panel->setSkin(goods.skin);

    const int balance = cached(Document::PlayerData)["player"][goods.balance].asInt();
    category.counter = addLabel(category.layer, groupDigits(balance), kCounter.colored(goods.colors.counter));
    category.times = addLabel(category.layer, "x", kTimes.colored(goods.colors.times));
    Label* title = addLabel(category.layer, goods.nameTextId, titleStyle(goods.colors));
    panelLabels.add<Label>(category.counter, category.panel, "txt-count");
    panelLabels.add<Label>(category.times, category.panel, "txt-count");
    panelLabels.add(title, category.panel, "title", {0, isChinese() ? 0 : -kEnglishTitleDrop});
}

void Shop::onEnter() {
    MenuScreen::onEnter();
    for (Skeleton* panel : {keyPanel, rerollPanel, gemPanel, coinPanel}) panel->play(0, "in");
    gemPanel->play(2, "vfx-diamond", true);
    titleBar.playIn();
    setupServerData();
}

void Shop::setupServerData() {
    for (int i = 0; i < std::ssize(kShopCategories); ++i) {
        const Category shelf = category(i);
        for (const ShopOffer& offer : offersOf(shelf.goods, shopContent)) {
            shelf.packs.push_back(offer.pack);
            shelf.prices.push_back(offer.price);
            shelf.quantities.push_back(offer.quantity);
        }
    }
    // The store tells no prices to a player who has not signed in to it.
    if (!hasStorePrice(kShopCategories[kRerolls].packs.front())) {
        // The sign-in box should not have to wait for the back button's entrance, though
        // takesTouches still waits for the lists. The name put in pendingPurchase is how
        // touchSignInBox tells this box from other messages.
        touchEnabled = true;
        showMsgBox(this, "Login in!");
        pendingPurchase = "googleplaylogin";
    }
}

void Shop::update(float dt) {
    HomeState::runMusicRule(dt);
    updatePosition(dt);
}

void Shop::updatePosition(float dt) {
    titleBar.update();
    followers.update();
    panelLabels.update();
    for (int i = 0; i < std::ssize(kShopCategories); ++i) {
        const Category shelf = category(i);
        // Both labels follow the same bone, so the "x" is moved after panelLabels.update. The
        // counter is anchored at its right: at x 400 and 120 wide it begins at 280, and the "x"
        // goes to 230. A longer balance pushes it further left.
        shelf.times->setX(shelf.counter->x() - shelf.counter->contentSize().width - kTimesWidth);
    }
    for (const Box* box : {&confirmation, &failure, &success}) fadeWithSlot(box->text, box->skeleton, kBoxPanelSlot);
    // Price labels are separate nodes, so they copy their button's scale while a press lasts, a
    // sixth of a second. The time is tested after the scaling, so the last frame is still applied.
    // Label r belongs to button r.
    if (pricePressActive) {
        pricePressTime += dt;
        for (std::size_t r = 0; r < rowPriceLabels.size(); ++r) {
            scaleWithAnimation(rowPriceLabels[r], rowButtons[r], "btn-price", 1);
        }
        if (pricePressTime >= kPricePressSeconds) pricePressActive = false;
    }
    if (hasEntranceBegun(keyPanel)) panelLabels.setVisible(true);
}

void Shop::openFirstList() {
    // openCategory counts from 1 and category() from 0, so 2 opens the coins at index 1, while 0
    // or 5 opens the rerolls.
    const bool isListed = openCategory >= 1 && openCategory <= std::ssize(kShopCategories);
    openList(category(isListed ? openCategory - 1 : kRerolls));
}

bool Shop::takesTouches() const {
    return touchEnabled && !listsAreMoving && !isShowLoading() && !getInstance()->isShowFailed();
}

bool Shop::onTouchBegan(Vec2 point) {
    if (!takesTouches()) return false;
    showTapEffect(this, point);
    return true;
}

void Shop::onTouchEnded(Vec2 point) {
    // Asked again on release, because a list may have started to move or loading may have begun
    // since the press.
    if (!takesTouches()) return;
    if (isShowMsgBox()) return touchSignInBox(point);
    if (confirmation.isShown() || failure.isShown() || success.isShown()) return touchBoxes(point);
    if (serveBack(point)) return;
    // Neither call reports whether it used the point, so the headers see it even after a price
    // button.
    touchPriceButtons(point);
    touchHeaders(point);
}

// Back waits while a list moves or a box is up.
bool Shop::isOnBack(Vec2 point) const {
    const bool boxShown = isShowMsgBox() || confirmation.isShown() || failure.isShown() || success.isShown();
    return touchEnabled && !listsAreMoving && !boxShown && titleBar.hitsBack(point);
}

// The screen plays out once the button has sprung back.
void Shop::goBack() {
    // Touches stay off through the whole exit: the press ends in outAnimation, and the end of the
    // title's "out" calls returnToHub.
    touchEnabled = false;
    titleBar.pressBack();
}

void Shop::touchSignInBox(Vec2 point) {
    if (!hitsMsgBox(kCentreButton, point)) return;
    msgBoxSkeleton->play(2, "btn-centre-onPress");
    // Any other message is simply closed. The sign-in box leads straight to the home screen,
    // without outAnimation.
    if (pendingPurchase != "googleplaylogin") return hideMsgBox();
    touchEnabled = false;
    pendingPurchase.clear();
    navigator().showHome();
}

void Shop::outAnimation() {
    // "out" runs on track 1, beside the track 0 that "in" was played on.
    for (Skeleton* panel : {keyPanel, rerollPanel, gemPanel, coinPanel}) panel->play(1, "out");
    titleBar.playOut();
    sendRowsAway();
}

}  // namespace qm

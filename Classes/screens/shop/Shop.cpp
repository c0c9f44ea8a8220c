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

enum PanelIndex { kGems, kCoins, kKeys, kRerolls };

// Calls back when that animation ends, on whichever track.
void whenEnded(Skeleton* skeleton, std::string_view animation, std::function<void()> callback) {
    skeleton->onEnd([=](int track) {
        if (skeleton->animationOn(track) == animation) callback();
    });
}

}  // namespace

Shop* Shop::create(int openCategory) {
    return makeAndInit<Shop>(openCategory);
}

Shop::Shop(int openCategory) : openCategory(openCategory) {}

bool Shop::init() {
    addHubBackground(this);
    addDimLayer(this, 200, -10);
    for (int i = 0; i < std::ssize(panels); ++i) {
        buildPanel(panels[i], kShopCategories[i], Director::winCentre().y + kTopPanelHeight - i * kPanelSpacing);
    }
    titleBar.build(this, {.skin = "shop", .textId = kTitleText});
    buildBoxes();

    whenEnded(panels[kKeys].skeleton, "in", [this] { openFirstList(); });
    whenEnded(titleBar.title.skeleton, "out", returnToHub);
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

void Shop::buildPanel(Panel& panel, const ShopCategory& category, float y) {
    panel.category = &category;
    panel.layer = add(Layer::create());
    panel.skeleton = loadSkeleton(panel.layer, "ui_shop/shop", {Director::winCentre().x, y}, kPanelZ);
    panel.skeleton->setSkin(category.skin);

    const int balance = cached(Document::PlayerData)["player"][category.balance].asInt();
    panel.counter = addLabel(panel.layer, groupDigits(balance), kCounter.colored(category.colors.counter));
    panel.times = addLabel(panel.layer, "x", kTimes.colored(category.colors.times));
    Label* title = addLabel(panel.layer, category.nameTextId, titleStyle(category.colors));
    panelLabels.add<Label>(panel.counter, panel.skeleton, "txt-count");
    panelLabels.add<Label>(panel.times, panel.skeleton, "txt-count");
    panelLabels.add(title, panel.skeleton, "title", {0, isChinese() ? 0 : -kEnglishTitleDrop});
}

void Shop::onEnter() {
    MenuScreen::onEnter();
    for (const Panel& panel : panels) panel.skeleton->play(0, "in");
    panels[kGems].skeleton->play(2, "vfx-diamond", true);
    titleBar.playIn();
    setupServerData();
}

void Shop::setupServerData() {
    for (Panel& panel : panels) panel.offers = offersOf(*panel.category);
    // The store tells no prices to a player who has not signed in to it.
    if (!hasStorePrice(kShopCategories[kRerolls].packs.front())) showMsgBox(this, "Login in!");
}

void Shop::update(float dt) {
    HomeState::runMusicRule(dt);
    updatePosition();
}

void Shop::updatePosition() {
    titleBar.update();
    followers.update();
    panelLabels.update();
    for (const Panel& panel : panels) {
        panel.times->setX(panel.counter->x() - panel.counter->contentSize().width - kTimesWidth);
    }
    for (const Box* box : {&confirmBox, &failBox, &successBox}) fadeWithSlot(box->text, box->skeleton, kBoxPanelSlot);
    for (const Row& row : rows) scaleWithAnimation(row.price, row.button, "btn-price", 1);
    if (hasEntranceBegun(panels[kKeys].skeleton)) panelLabels.setVisible(true);
}

void Shop::openFirstList() {
    const bool isListed = openCategory >= 1 && openCategory <= std::ssize(panels);
    openList(panels[isListed ? openCategory - 1 : kRerolls]);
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
    if (!takesTouches()) return;
    if (isShowMsgBox()) return touchSignInBox(point);
    if (confirmBox.isShown() || failBox.isShown() || successBox.isShown()) return touchBoxes(point);
    if (titleBar.hitsBack(point)) {
        touchEnabled = false;
        return titleBar.pressBack();
    }
    touchPriceButtons(point);
    touchHeaders(point);
}

void Shop::touchSignInBox(Vec2 point) {
    if (!hitsMsgBox(kCentreButton, point)) return;
    touchEnabled = false;
    msgBoxSkeleton->play(2, "btn-centre-onPress");
    navigator().showHome();
}

void Shop::outAnimation() {
    for (const Panel& panel : panels) panel.skeleton->play(1, "out");
    titleBar.playOut();
    sendRowsAway();
}

}  // namespace qm

/*
 * Builds the screen in layers, plays its entrance and exit, and routes touches. A replay skips the
 * shop's entrance and goes straight to the queued cards. Otherwise touches wait for canTouch,
 * which the end of the title's entrance sets outside the tutorial, and go to what lies on top:
 * reward pop-up or redeemed card first, then the pack stage, message box, alert and shop. goBack()
 * clears canTouch and plays the shop out, and the end of the title's "out" leads back to the hub.
 */
#include "screens/collection/Card_UI.h"

#include <cmath>

#include "engine/Director.h"
#include "ui/HomeState.h"
#include "ui/ScreenBorder.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

struct TabLooks {
    const char* emblem;
    const char* base;
    int titleText;
    int onTrack;
    int offTrack;
};
// In the order of Tab, whose values index both this list and `tabs`.
constexpr TabLooks kTabs[] = {
    {"_images/ui/card-btn-limited", "_images/ui/btn-frd-white", 90201, 3, 5},
    {"_images/ui/card-btn-redeem", "_images/ui/btn-frd-black", 91604, 4, 2},
};
constexpr float kTabPitch = 236;
constexpr SkeletonButton kTabButton{"tabBase", "base", Anchor::Left};
// The third tab, for the usual packs, is made but stays hidden and greyed.
constexpr const char* kUsualPacksEmblem = "_images/ui/card-btn-usual";
constexpr Color kUnusedTab{80, 80, 80};

constexpr float kDragStep = 25;
constexpr float kHoldBreakingDistance = 50;
constexpr float kSwipeZoneDepth = 580;  // Below the window's middle.

constexpr float kCaptionLead = 0.1f;
constexpr float kSlideDelay = 0.1f;
constexpr float kSlideSeconds = 1.0f / 6;
constexpr Vec2 kSlideOut{1546, 0};

// Accepts null, as there is no redeem grid while the pack tab is open.
void slideOut(Node* node) {
    if (node) node->runAction(act::sequence({act::delay(kSlideDelay), act::moveBy(kSlideSeconds, kSlideOut)}));
}

}  // namespace

Scene* Card_UI::createScene(bool isTutorial, std::string fromScene, const CardQueue& queue) {
    return sceneWith(create(isTutorial, std::move(fromScene), queue));
}

Card_UI* Card_UI::create(bool isTutorial, std::string fromScene, const CardQueue& queue) {
    return makeAndInit<Card_UI>(isTutorial, std::move(fromScene), queue);
}

Card_UI::Card_UI(bool isTutorial, std::string fromScene, const CardQueue& queue)
    : isTutorial(isTutorial), fromScene(std::move(fromScene)) {
    // Pairs ids with quantities up to the end of the shorter list: 3 ids and 2 quantities queue 2
    // cards.
    for (std::size_t i = 0; i < queue.ids.size() && i < queue.quantities.size(); ++i) {
        cardIds.push_back(queue.ids[i]);
        cardQtys.push_back(queue.quantities[i]);
    }
}

bool Card_UI::init() {
    // The layers come first because the tabs and the shop are added to them. showBalances() has to
    // follow buildPackShop(), which makes the coin and gem labels it fills.
    buildLayers();
    buildTabs();
    buildPackShop();
    buildRedeemPanel();
    showBalances();
    if (isTutorial) {
        buildTutorial();
    } else {
        readHeldLevels();
    }

    // One handler serves both ends of the title's life: "out" leaves for the hub, and the end of
    // the entrance unlocks touches or, in the tutorial, brings up the bubble.
    titleBar.title.skeleton->onEnd([this](int track) {
        if (titleBar.title.skeleton->animationOn(track) == "out") return returnToHub();
        if (!isTutorial) return allowTouchNextFrame();
        after(0, [this] { tutorialOverlay->showBubble(); });
    });
    listenToTouches({.began = [this](const Touch& touch) { return onTouchBegan(touch.location); },
                     .moved = [this](const Touch& touch) { onTouchMoved(touch); },
                     .ended = [this](const Touch& touch) { onTouchEnded(touch.location); },
                     .cancelled = [this](const Touch&) { heldHero.reset(); }});
    scheduleUpdate();
    return true;
}

void Card_UI::buildLayers() {
    titleLayer = add(Layer::create(), -20);
    packsLayer = add(Layer::create());
    redeemLayer = add(Layer::create());
    drawLayer = add(Layer::create());
    topLayer = add(Layer::create(), 100);
    redeemLayer->setVisible(false);
    drawLayer->setVisible(false);

    dimSkeleton = loadSkeleton(this, "ui_draw/dim", Director::winCentre());
    dimSkeleton->setVisible(false);
    dimSkeleton->onEnd([this](int track) { onDimEnded(track); });

    addHubBackground(titleLayer);
    addDimLayer(titleLayer, 200, -99);
    titleBar.build(titleLayer, {.skin = "card", .textId = kTabs[0].titleText, .titleZ = 20});
    buildCardOutHint();
}

void Card_UI::buildTabs() {
    const auto addTab = [this](const char* emblem) {
        const Vec2 offset{0, -kTabPitch * static_cast<float>(tabs.size())};
        Skeleton* tab = loadSkeleton(titleLayer, "ui_draw/card-tab", Director::winCentre() + offset);
        tab->setAttachment("_images/ui/card-btn", emblem);
        return tabs.emplace_back(tab).get();
    };
    for (const TabLooks& looks : kTabs) addTab(looks.emblem)->setAttachment(kTabButton.slot, looks.base);
    Skeleton* usual = addTab(kUsualPacksEmblem);
    usual->setColor(kUnusedTab);
    usual->setVisible(false);
}

void Card_UI::onEnter() {
    MenuScreen::onEnter();
    if (isReplay()) {
        replayBackdrop = loadSkeleton(this, PackStage::kBackdrop, Director::winCentre());
        replayBackdrop->setGlobalZ(1);
        revealNextInQueue();
        return;
    }
    titleBar.playIn();
    for (Skeleton* tab : tabs) tab->play(0, "in");
    for (Skeleton* banner : banners) banner->play(0, "in");
}

void Card_UI::update(float dt) {
    updatePosition();
    updateRedeemTab(dt);
    if (!isReplay()) updateMusic(dt);
    offerMaxLevelReward();
    updateCardOutHint();
}

void Card_UI::updatePosition() {
    titleBar.update();
    shopLabels.update();
    redeemLabels.update();
    // The labels are made hidden and shown only after the update above, so that they do not appear
    // away from their bones before the entrance begins.
    if (hasEntranceBegun(titleBar.back.skeleton)) shopLabels.setVisible(true);
}

void Card_UI::updateMusic(float dt) {
    if (drawLayer->isVisible()) {
        HomeState::postponeMainTheme();
    } else if (HomeState::advanceMusicTimer(dt)) {
        HomeState::startMainTheme();
        applyMusicSwitch();
    }
}

void Card_UI::allowTouchNextFrame() {
    // Waiting for the next frame keeps the touch now being handled from also acting on what it
    // uncovers.
    after(0, [this] { canTouch = true; });
}

bool Card_UI::onTouchBegan(Vec2 point) {
    if (!takesTouches()) return false;
    showTapEffect(this, point);
    isDrag = false;

    // A touch that finds the reward pop-up or a redeemed card open can do no more than dismiss it;
    // it returns false before a hold or a swipe can begin.
    if (getInstance()->isShowHeroMaxLevelPopUp()) {
        getInstance()->dismissRewardPopUpAt(this, point);
        return false;
    }
    if (redeemCard) {
        if (isCardDismissable()) dismissRedeemCard();
        return false;
    }
    beginHold(point);
    // With the window's middle at y 960, the zone starts at 960 - 580 = 380 and has no upper
    // bound.
    if (drawLayer->isVisible() && point.y >= Director::winCentre().y - kSwipeZoneDepth) isSwipeZoneTouched = true;
    if (isCardDismissable()) after(drawnCard->flyOut(), [this] { afterCardOut(); });
    return true;
}

void Card_UI::onTouchMoved(const Touch& touch) {
    if (!takesTouches() || redeemCard || getInstance()->isShowFailed()) return;
    const float step = touch.delta().y;
    if (std::abs(step) >= kDragStep) isDrag = true;
    // A gentle scroll is made of small steps, and is no more a tap or a hold than a brisk one.
    const bool hasScrolled = redeemGrid && std::abs(touch.location.y - touch.start.y) > kHoldBreakingDistance;
    if (hasScrolled) isDrag = true;
    // Five moves of 12 along the redeem grid add up to 60, so they end a hold and count as a drag
    // though none reaches 25. A single step of 30 makes a drag but leaves the hold alone until the
    // total passes 50.
    if (hasScrolled || std::abs(step) > kHoldBreakingDistance) heldHero.reset();
    if (packStage && isSwipeZoneTouched) packStage->drag(touch.location, step);
}

void Card_UI::onTouchEnded(Vec2 point) {
    // Comes before the gate, so that lifting the finger ends a hold even while touches are
    // refused.
    heldHero.reset();
    if (!takesTouches() || redeemCard || getInstance()->isShowFailed()) return;
    // Comes before the drag test, because a swipe on the pack is a drag and must still reach
    // release().
    if (packStage) return packStage->release();
    if (isDrag) return;

    if (isShowMsgBox()) {
        tapMsgBox(point);
    } else if (alert->isVisible()) {
        tapAlert(point);
    } else if (titleLayer->isVisible()) {
        tapShop(point);
    }
}

void Card_UI::tapMsgBox(Vec2 point) {
    if (pendingMsgBox == kBuyHeroBox) return tapRedeemQuestion(point);
    if (!dismissMsgBoxAt(point)) return;

    // The mark is cleared before it is acted on, so that the next box cannot inherit it.
    // kNotEnoughPointsBox matches nothing below, so that box simply closes.
    const std::string box = std::exchange(pendingMsgBox, "");
    if (box == kFreeHeroBox) revealRedeemedHero();
    if (box == kNotEnoughCoinBox || box == kNotEnoughGemBox) {
        resumeServerLink();
        navigator().showShop(box == kNotEnoughGemBox ? ShopList::Gem : ShopList::Coin);
    }
}

void Card_UI::tapShop(Vec2 point) {
    if (isTutorial) return tapBanner(point);

    if (serveBack(point)) {
        return;
    } else if (kTabButton.isHit(tabs[0], point)) {
        if (!packsLayer->isVisible()) openTab(Tab::Packs);
    } else if (kTabButton.isHit(tabs[1], point)) {
        // Ignoring a tap on the open tab matters, as openTab() would throw the redeem grid away
        // and have it built again.
        if (!redeemLayer->isVisible()) openTab(Tab::Redeem);
    } else if (packsLayer->isVisible()) {
        tapBanner(point);
    } else {
        tapOffer(point);
    }
}

// Back is on the shop, with nothing open over it. Neither the tutorial nor a replay shows it.
bool Card_UI::isOnBack(Vec2 point) const {
    const bool shopInSight = titleLayer->isVisible() && !packStage && !redeemCard && !alert->isVisible() &&
                             !isShowMsgBox() && !getInstance()->isShowHeroMaxLevelPopUp();
    return canTouch && !isTutorial && !isReplay() && shopInSight && titleBar.hitsBack(point);
}

void Card_UI::goBack() {
    // Refuses further touches during the exit, and makes isOnBack() false for a second press.
    canTouch = false;
    titleBar.pressBack();
    outAnimation();
}

// The redeem tab's grid is built afresh, under the loading overlay, by updateRedeemTab().
void Card_UI::openTab(Tab tab) {
    const int opened = static_cast<int>(tab);
    // Swaps 0 and 1, so it works for just the two values of Tab; the hidden third tab has no part
    // in it.
    const int closed = 1 - opened;
    playSound("UI/ui_side_bar_button.m4a");
    tabs[opened]->play(kTabs[opened].onTrack, "btn-tab-on");
    tabs[closed]->play(kTabs[closed].offTrack, "btn-tab-off");
    titleBar.title.caption->setText(getTextByID(kTabs[opened].titleText));
    showTab(tab);

    if (redeemGrid) redeemGrid->removeFromParent();
    redeemGrid = nullptr;
    // While the overlay shows, takesTouches() is false, so nobody can tap a grid that is not there
    // yet.
    if (tab == Tab::Redeem) showLoading();
}

void Card_UI::showTab(Tab tab) {
    packsLayer->setVisible(tab == Tab::Packs);
    redeemLayer->setVisible(tab == Tab::Redeem);
}

void Card_UI::outAnimation() {
    titleBar.playOut();
    after(titleBar.title.skeleton->duration("out") - kCaptionLead,
          [this] { titleBar.title.caption->setVisible(false); });
    for (Skeleton* tab : tabs) tab->play(1, "out");
    for (Skeleton* banner : banners) banner->play(1, "out");
    slideOut(redeemGrid);
    slideOut(redeemPanel);
}

}  // namespace qm

/*
 * Shows collected gifts on pages that reuse one alert box. A page starts in openPage, and the
 * pictures and texts that belong to it alone go on popUpLayer. A tap on the button empties that
 * layer and starts the "out" animation; only when this completes does onPageClosed tell the
 * listener and pick the next page. After showOne there is none, while showAll steps through its
 * cards and then the totals, so the state kept between taps decides what follows.
 */
#include "screens/social/MailRewardPopUp.h"

#include <algorithm>

#include "engine/Director.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kCardText = 90011;
constexpr int kCurrencyText = 91004;
constexpr const char* kUnlockSound = "UI/dialogue_box_unlock.m4a";

constexpr Color kShade{0, 0, 0, 128};
constexpr float kTextZ = 10;
constexpr float kItemZ = 20;
constexpr float kCardZ = 200;

constexpr Face kEnglishText{Font::Display, 95, -3};
constexpr Face kChineseText{.font = Font::Chinese, .size = 72, .color = {{51, 51, 51}}};
constexpr LabelStyle kOk{
    .english = {Font::Display, 100}, .chinese = {Font::Chinese, 60, 10}, .color = kDarkText, .globalZ = kTextZ};
constexpr LabelStyle kContent{.english = kEnglishText,
                              .chinese = kChineseText,
                              .color = kDarkText,
                              .box = {1000, 300},
                              .align = HAlign::Centre,
                              .verticalAlign = VAlign::Centre,
                              .globalZ = kTextZ};
constexpr LabelStyle kCardName{.english = kEnglishText, .chinese = kChineseText, .color = kDarkText, .globalZ = kCardZ};

// The currencies that a collect-all sums up, and where one, two, three or four of them stand.
constexpr const char* kGiftKinds[] = {"coin", "gem", "key", "reroll"};
constexpr Vec2 kRewardPositions[4][4] = {{{0, 50}},
                                         {{-240, 50}, {240, 50}},
                                         {{-322, 50}, {0, 50}, {322, 50}},
                                         {{-322, 256}, {0, 256}, {322, 256}, {-322, -122}}};
constexpr Vec2 kSinglePosition = kRewardPositions[0][0];
constexpr Vec2 kIconOffset{0, -24};

struct TotalsLayout {
    float textRise;
    Vec2 icon;
    Vec2 frame;
    float amountRise;
    float amountSize;
};
constexpr TotalsLayout kOneRow{100, kIconOffset, {0, -10}, 0, 72};
constexpr TotalsLayout kTwoRows{130, {0, -58}, {0, -34}, 46, 60};

void playPageSounds() {
    UI_Manager::playSound(Sound::Collect);
    UI_Manager::playSound(Sound::PopUp);
}

}  // namespace

MailRewardPopUp* MailRewardPopUp::create(Listener listener) {
    return make<MailRewardPopUp>(std::move(listener));
}

MailRewardPopUp::MailRewardPopUp(Listener listener) : ColorLayer(kShade), listener(std::move(listener)) {
    setVisible(false);
    popUpLayer = add(ColorLayer::create(kShade), 2);
    alertSkeleton = UI_Manager::loadSkeleton(this, "ui_alert/alert-big-B", Director::winCentre(), 100);
    // The "in" and press animations complete here too, and must not close the page.
    alertSkeleton->onComplete([this](int track) {
        if (alertSkeleton->animationOn(track) == "out") onPageClosed();
    });
    okLabel = addLabel(this, TextId::Ok, kOk);
    contentLabel = addLabel(this, kCurrencyText, kContent);
}

void MailRewardPopUp::showOne(const Gift& gift) {
    oneCollected = true;
    UI_Manager::playSound(kUnlockSound);
    if (gift.isCard()) {
        UI_Manager::loadSkeleton(popUpLayer, "ui_alert/alert-big-item", Director::winCentre() + kSinglePosition)
            ->setGlobalZ(kItemZ);
        showCard(gift.cardId());
        // This effect hangs on popUpLayer and goes with the page when tap empties it. A
        // collect-all hangs its effect on the pop-up itself, so that it outlasts the page.
        addUnlockEffect(popUpLayer);
    } else {
        openPage(kCurrencyText, 100);
        // From the window's centre, the icon stands at (0, 26) and the frame at (0, 50); 32 - 50
        // then shifts the amount by -18.
        addCurrency(gift, kSinglePosition + kIconOffset, kSinglePosition, 32 - kSinglePosition.y, 72);
    }
}

void MailRewardPopUp::showAll(std::vector<Gift> kinds, std::vector<int> heroIds) {
    allCollected = true;
    rewardKinds = std::move(kinds);
    rewardHeroIds = std::move(heroIds);
    heroShown = 0;
    if (rewardHeroIds.empty()) {
        playPageSounds();
        showTotals();
    } else {
        UI_Manager::playSound(kUnlockSound);
        showNextCard();
    }
}

void MailRewardPopUp::showNextCard() {
    if (!unlockEffectMade) {
        unlockEffect = addUnlockEffect(this);
        unlockEffectMade = true;
    }
    unlockEffect->setVisible(true);
    // Reads without a bounds check: showAll calls this with a non-empty list and heroShown at 0,
    // and onPageClosed only while heroShown is below the size.
    showCard(rewardHeroIds[heroShown++]);
}

// Runs after the last card and again after the totals, when nothing is left to drop. Resetting
// both members of the effect makes the next collect-all with cards build a new one.
void MailRewardPopUp::forgetCards() {
    rewardHeroIds.clear();
    heroShown = 0;
    if (unlockEffect) unlockEffect->removeFromParent();
    unlockEffect = nullptr;
    unlockEffectMade = false;
}

void MailRewardPopUp::onPageClosed() {
    setVisible(false);
    // Must precede the next page: the inbox shows its buttons again on this call, and openPage
    // hides them once more through pageOpened.
    listener.pageClosed();
    if (std::exchange(oneCollected, false)) return;
    // Two cards and some coins make three pages. After the first, heroShown is 1 and the second
    // card follows; at 2 the cards are done and the totals open; after those, rewardKinds is empty
    // and the run ends.
    if (heroShown < rewardHeroIds.size()) {
        playPageSounds();
        return showNextCard();
    }
    forgetCards();
    if (rewardKinds.empty()) {
        allCollected = false;
        return;
    }
    playPageSounds();
    showTotals();
}

void MailRewardPopUp::openPage(int textId, float textRise) {
    setVisible(true);
    listener.pageOpened();
    closing = false;
    kCentreButton.setShown(alertSkeleton, true);
    alertSkeleton->play(0, "in");

    // The last page's "out" has left the box shrunk, and its bones with it.
    alertSkeleton->setBonesToSetupPose();
    alertSkeleton->updateWorldTransform();
    // Places the text once per page, from the bone that has just been reset; updatePosition
    // afterwards changes only its scale.
    UI_Manager::moveWithAnimation(contentLabel, alertSkeleton, "txt-content", 0, textRise);
    contentLabel->setText(UI_Manager::getTextByID(textId));
    contentLabel->setVisible(true);
}

void MailRewardPopUp::showCard(int cardId) {
    openPage(kCardText, 0);
    // Ids up to 500 take a hero's picture and name, those from 501 a magic card's.
    const bool magic = Gift::isMagic(cardId);
    const Vec2 place = Director::winCentre() + kSinglePosition;
    const std::string picture = magic ? UI_Manager::getMagicPath(cardId) : UI_Manager::getHeroIcon(cardId);
    const std::string name = magic ? UI_Manager::getMagicTextByID(cardId) : UI_Manager::getHeroNameTextByIDTC(cardId);
    UI_Manager::loadImg(popUpLayer, picture, place)->setGlobalZ(kCardZ);
    addLabel(popUpLayer, name, kCardName, place - Vec2{0, 250});
}

Skeleton* MailRewardPopUp::addUnlockEffect(Node* parent) {
    Skeleton* effect = UI_Manager::loadSkeleton(parent, "ui_inbox/vfx_unlock_reward", Director::winCentre());
    effect->setGlobalZ(kCardZ);
    effect->play(0, "unlock");
    return effect;
}

void MailRewardPopUp::showTotals() {
    // Taking the totals out empties rewardKinds, which tells onPageClosed after this page that
    // nothing remains.
    const std::vector<Gift> totals = std::exchange(rewardKinds, {});
    const std::size_t rewardKindCount = totals.size();
    // Three kinds still fit in one row. The fourth switches to kTwoRows, where the text rises by
    // 130 instead of 100 and the amounts shrink from 72 to 60.
    const TotalsLayout& layout = rewardKindCount < std::size(kGiftKinds) ? kOneRow : kTwoRows;
    openPage(kCurrencyText, layout.textRise);
    for (std::size_t i = 0; i < rewardKindCount; ++i) {
        // Looked up inside the loop, so a page without kinds does not index with 0 - 1. The table
        // has places for at most four kinds.
        const auto& rewardPositions = kRewardPositions[rewardKindCount - 1];
        const Vec2 place = rewardPositions[i];
        addCurrency(totals[i], place + layout.icon, place + layout.frame, layout.amountRise, layout.amountSize);
    }
}

// `icon` and `frame` count from the window's centre.
void MailRewardPopUp::addCurrency(const Gift& gift, Vec2 icon, Vec2 frame, float amountRise, float amountSize) {
    const Vec2 centre = Director::winCentre();
    Skeleton* itemFrame = UI_Manager::loadSkeleton(popUpLayer, "ui_alert/alert-big-item", centre + frame);
    itemFrame->setGlobalZ(kItemZ);

    Sprite* picture = UI_Manager::loadImg(popUpLayer, "ui/png/get_" + gift.kind + "2.png", centre + icon);
    picture->setScale(gift.kind == "coin" || gift.kind == "gem" ? 1.2f : 1);
    picture->setGlobalZ(kItemZ);

    const LabelStyle amount{
        .english = {Font::Display, amountSize}, .color = kDarkText, .anchor = Anchor::Bottom, .globalZ = kItemZ};
    // The bone's point depends on where the frame stands, so the frame has to be loaded at its
    // final place first.
    addLabel(popUpLayer, std::to_string(gift.quantity), amount,
             UI_Manager::bonePoint(itemFrame, "txt-content2") + Vec2{0, amountRise});
}

void MailRewardPopUp::tap(Vec2 point) {
    // A second tap while "out" plays is ignored; openPage lifts the block for the next page.
    if (closing || !kCentreButton.closesOn(alertSkeleton, point)) return;
    closing = true;
    alertSkeleton->play(1, "btn-centre-onPress");
    alertSkeleton->play(3, "out");
    popUpLayer->removeAllChildren();
    UI_Manager::playSound(Sound::Ok);
    if (unlockEffect) unlockEffect->setVisible(false);
    contentLabel->setVisible(false);
}

void MailRewardPopUp::updatePosition() {
    if (!isVisible()) return;
    UI_Manager::scaleWithAnimation(contentLabel, alertSkeleton, "txt-content", 1);
    UI_Manager::scaleWithAnimation(okLabel, alertSkeleton, "base", 1);
    UI_Manager::moveWithAnimation(okLabel, alertSkeleton, "txt");
}

}  // namespace qm

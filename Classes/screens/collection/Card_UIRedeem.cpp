// The card screen's second tab, where swipe points buy a hero of the player's choice.
#include "core/Placeholders.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "screens/collection/Card_UI.h"
#include "ui/HomeState.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

constexpr int kQuestionText = 91601;
constexpr int kPanelText = 91602;
constexpr int kHeroObtainedText = 91603;
constexpr int kNotEnoughPointsText = 91605;

constexpr float kPreviewHoldSeconds = 0.5f;
constexpr const char* kTitleSlot = "_images/ui/redeem-banner-title";

constexpr LabelStyle kPanelTextStyle{
    .english = {Font::Heavy, 48}, .anchor = Anchor::Left, .box = {480, 200}, .verticalAlign = VAlign::Centre, .z = 11};
constexpr LabelStyle kPointsStyle{.english = {Font::Black, 48, -10, {kDarkText, 6}}, .anchor = Anchor::Left, .z = 12};

}  // namespace

void Card_UI::buildRedeemPanel() {
    // Both vectors grow by one for each list entry, so one index from the grid names a hero and
    // its price. They must be filled before updateRedeemTab hands them to the grid.
    for (const JsonView entry : cached(Document::RedeemList)["list"]) {
        heroIDs.push_back(entry["heroID"].asInt());
        prices.push_back(entry["swipe"].asInt());
    }
    redeemPanel = loadSkeleton(redeemLayer, "ui_redeem/card-redeem", Director::winCentre());
    redeemPanel->setAttachment(kTitleSlot, isChinese() ? "_images/ui/redeem-banner-title_tc" : kTitleSlot);

    Skeleton* bottom = loadSkeleton(redeemLayer, "ui_redeem/card-redeem-bottom", Director::winCentre());
    redeemLabels.add(addLabel(redeemLayer, kPanelText, kPanelTextStyle), bottom, "text");
    swipePointsLabel = redeemLabels.add(addLabel(redeemLayer, "", kPointsStyle), bottom, "swipe_point_txt");
}

void Card_UI::updateRedeemTab(float dt) {
    if (!redeemLayer->isVisible()) return;
    // The grid is built late, on the first update with the tab visible and the loading overlay
    // either ready or already gone. Until then offerAt finds nothing, so touches on the offers
    // have no effect.
    if (!redeemGrid) {
        if (isShowLoading() && !isLoadingReady) return;  // A lost connection takes the overlay down early.
        redeemGrid = redeemLayer->add(RedeemGrid::create(heroIDs, prices), 1);
        hideLoading();
    }
    const bool isCovered = isShowMsgBox() || redeemCard || getInstance()->isShowHeroMaxLevelPopUp();
    redeemGrid->setTouchEnabled(takesTouches() && !isCovered);

    if (!heldHero) return;
    holdTimer += dt;
    if (holdTimer < kPreviewHoldSeconds) return;
    // The exchange empties heldHero before the preview opens. Left set, it would open a further
    // card on the next update, since holdTimer is already past the limit.
    takeCard(*std::exchange(heldHero, std::nullopt), kTopCardLevel);
    characterCardAnimationRedeem(true);
}

std::optional<int> Card_UI::offerAt(Vec2 point) const {
    return redeemGrid && !isShowMsgBox() ? redeemGrid->offerAt(point) : std::nullopt;
}

void Card_UI::beginHold(Vec2 point) {
    holdTimer = 0;
    if (const auto index = offerAt(point)) heldHero = heroIDs[*index];
}

void Card_UI::tapOffer(Vec2 point) {
    const auto index = offerAt(point);
    if (!index) return;
    redeemGrid->press(*index);
    // The entry stays chosen while the question is open. tapRedeemQuestion takes the price and the
    // hero from it, not from where the answering touch lands.
    chosenRedeemEntry = *index;
    const std::string name = getHeroNameTextByIDTC(heroIDs[chosenRedeemEntry]);
    showConfirmMsgBox(this, fillPlaceholders(getTextByID(kQuestionText), {prices[chosenRedeemEntry], name}));
    pendingMsgBox = kBuyHeroBox;
}

void Card_UI::tapRedeemQuestion(Vec2 point) {
    const bool confirmed = hitsMsgBox(kRightButton, point);
    // A touch beside both buttons leaves the question open and pendingMsgBox unchanged.
    if (!confirmed && !hitsMsgBox(kLeftButton, point)) return;
    pendingMsgBox = "";
    playSound(confirmed ? Sound::Ok : Sound::Back);

    // The balance is checked before the request goes out. A balance equal to the price is enough:
    // 30 points buy a hero for 30, while 29 lead to the refusal. The early return keeps the box up
    // for that text, under its own pendingMsgBox.
    if (confirmed && balanceOf("swipePoint") < prices[chosenRedeemEntry]) {
        pendingMsgBox = kNotEnoughPointsBox;
        confirmMsgToMsgBox(getTextByID(kNotEnoughPointsText));
        msgBoxLabel->setAlignment(HAlign::Centre, VAlign::Centre);
        return;
    }
    msgBoxSkeleton->play(2, confirmed ? "btn-right-onPress" : "btn-left-onPress");
    hideMsgBox();
    if (!confirmed) return;
    serverLink().buyRedeemHero(heroIDs[chosenRedeemEntry]);
    await({EVENT_REDEEM_HERO}, &Card_UI::onHeroRedeemed);
}

void Card_UI::onHeroRedeemed() {
    if (!acceptPurchase(Document::BuyRedeem)) return;
    // This has to come before the refresh, because it compares the bought card with heldLevels and
    // sets maxLevelPending, which announceRedeemedHero reads. Passing true makes it return before
    // its own requests, so the two below are sent here.
    afterBuyingCardPack(true);
    serverLink().getOwnHeroData();
    serverLink().getOwnPlayerHeroData();
    await({EVENT_OWN_HERO, EVENT_OWN_PLAYER_HERO}, &Card_UI::announceRedeemedHero);
}

void Card_UI::announceRedeemedHero() {
    hideLoading();
    // A hero already held at the top level brings the reward popup in place of the message. The
    // flag is cleared in the same step, as isCardDismissable refuses to let a card go while it is
    // set.
    if (std::exchange(maxLevelPending, false)) {
        return getInstance()->showHeroMaxLevelPopUp(this, getHeroStarCount(cardId));
    }
    showMsgBox(this, fillPlaceholders(getTextByID(kHeroObtainedText), {getHeroNameTextByIDTC(cardId)}));
    pendingMsgBox = kFreeHeroBox;
}

void Card_UI::revealRedeemedHero() {
    pauseSound(0);
    pauseBGM();
    setBGMVolume(0);
    HomeState::postponeMainTheme();
    characterCardAnimationRedeem(false);
}

void Card_UI::characterCardAnimationRedeem(bool previewOnly) {
    // dismissRedeemCard reads this later to choose between the two ways out.
    isPreviewOnly = previewOnly;
    redeemCard = topLayer->add(CardReveal::create(revealedCard(), true));
    if (!previewOnly) return redeemCard->characterCardAnimation();
    playSound("UI/Team/ui_character_sort_card_appear.m4a");
    redeemCard->showWithoutFlip();
}

void Card_UI::dismissRedeemCard() {
    // A preview is taken down at once and leaves the music alone. A bought card flies out first,
    // and removeData then starts the opening theme that follows the reveal. Both ways end on the
    // redeem tab.
    if (isPreviewOnly) return removeData(false, true);
    after(redeemCard->flyOut(), [this] { removeData(false, false); });
}

}  // namespace qm

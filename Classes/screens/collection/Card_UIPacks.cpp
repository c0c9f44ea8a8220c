// The card screen's pack shop, and its talk with the server.
#include "core/Placeholders.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "net/QuestCounters.h"
#include "screens/collection/Card_UI.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"

namespace qm {
namespace {

// A string_view on one side makes == compare the text; two plain pointers would compare addresses.
constexpr std::string_view kCoin = "coin";

struct Pack {
    const char* banner;
    const char* priceButton;
    const char* currency;
    int questionText;
    Vec2 offset;
};
// The place in this list is packIndex, and also the index into the cached costs and `banners`. The
// server, the alert and the quest counter use that index plus 1.
constexpr Pack kPacks[] = {
    {"_images/ui/card-banner-12star", "_images/ui/btn-cardPrize-coin", "coin", 90904, {0, 0}},
    {"_images/ui/card-banner-14star", "_images/ui/btn-cardPrize-coin", "coin", 90905, {0, -514}},
    {"_images/ui/card-banner-34star", "_images/ui/btn-cardPrize-gem", "gem", 90906, {9, -1028}},
};

constexpr SkeletonButton kBanner{"banner", "_images/ui/card-banner-tier"};
constexpr SkeletonButton kPriceButton{"btn-price", "_images/ui/btn-cardPrize", Anchor::Centre, {302, 132}};
constexpr LabelStyle kPriceStyle{
    .english = {Font::Display, 100}, .color = kDarkText, .anchor = Anchor::Left, .hidden = true};
constexpr LabelStyle kBalanceStyle{.english = {Font::Display, 72}, .anchor = Anchor::Left, .z = 20, .hidden = true};

constexpr int kTutorialCoins = 636;
constexpr int kTutorialGems = 50;
constexpr int kTutorialPrice = 600;

void logRefresh(EVENT_TYPE event) {
    if (event == EVENT_PLAYER_HERO) debugLog("afterBuyingCardPack player hero");
    if (event == EVENT_OWN_HERO) debugLog("afterBuyingCardPack own player");
    if (event == EVENT_SWIPE_SHOP_LIST) debugLog("afterBuyingCardPack redeem");
}

}  // namespace

void Card_UI::buildPackShop() {
    for (const Pack& pack : kPacks) {
        Skeleton* banner = loadSkeleton(packsLayer, "ui_draw/card", Director::winCentre() + pack.offset);
        banner->setAttachment(kBanner.slot, std::string(pack.banner) + (isChinese() ? "_tc" : ""));
        banner->setAttachment(kPriceButton.slot, pack.priceButton);
        // Until the banner is pushed below, banners.size() is this pack's own index, which is what
        // priceOf() takes.
        Label* price = addLabel(packsLayer, std::to_string(priceOf(static_cast<int>(banners.size()))), kPriceStyle);
        priceLabels.push_back(shopLabels.add(price, banner, "txt-price"));
        banners.push_back(banner);
    }
    Skeleton* status = loadSkeleton(packsLayer, "ui_draw/card-accountStatus", Director::winCentre());
    gemLabel = shopLabels.add(addLabel(packsLayer, "", kBalanceStyle), status, "txt-gem");
    coinLabel = shopLabels.add(addLabel(packsLayer, "", kBalanceStyle), status, "txt-coin");

    // This callback turns touches back on after hideConfirmAlert() has turned them off. In the
    // tutorial it also points back at the banner while the dimming is still up.
    alert = add(PackAlert::create([this] {
                    allowTouchNextFrame();
                    if (isTutorial && tutorialDim->isVisible()) pointAtTutorialPack(true);
                }),
                200);
}

int Card_UI::balanceOf(const char* currency) const {
    // In the tutorial a currency other than coins and gems, such as swipePoint, reads 0.
    if (!isTutorial) return cached(Document::PlayerData)["player"][currency].asInt();
    if (currency == kCoin) return kTutorialCoins;
    return std::string_view(currency) == "gem" ? kTutorialGems : 0;
}

int Card_UI::priceOf(int pack) const {
    // The index counts from 0, so the tutorial's price belongs to the second banner; the others
    // keep their cached cost.
    if (isTutorial && pack == kTutorialPack) return kTutorialPrice;
    return cached(Document::CardPackCost)["cost"][pack].asInt();
}

void Card_UI::showBalances() {
    coinLabel->setText(std::to_string(balanceOf("coin")));
    gemLabel->setText(std::to_string(balanceOf("gem")));
    swipePointsLabel->setText(fillPlaceholders("x %d", {balanceOf("swipePoint")}));
}

void Card_UI::tapBanner(Vec2 point) {
    for (int index = 0; index < std::ssize(banners); ++index) {
        if (!kPriceButton.isHit(banners[index], point) && !kBanner.isHit(banners[index], point)) continue;
        if (isTutorial) {
            // In the tutorial a tap on a banner other than the second, or one made while the
            // dimming is not up, ends here without an alert.
            if (index != kTutorialPack || !tutorialDim->isVisible()) return;
            pointAtTutorialPack(false);
        }
        banners[index]->play(2, "btn-price-onPress");
        // Kept for buyPack(), which runs after the alert has been answered and is given no pack.
        packIndex = index;
        playSound(Sound::Tick);
        return showConfirmAlert(index + 1);
    }
}

// Counts packs from 1, unlike priceOf(): pack 3 reads kPacks[2] and priceOf(2), a price in gems.
void Card_UI::showConfirmAlert(int pack) {
    const Pack& offer = kPacks[pack - 1];
    alert->open(getTextByID(offer.questionText), offer.currency, balanceOf(offer.currency), priceOf(pack - 1));
}

void Card_UI::hideConfirmAlert() {
    canTouch = false;
    alert->close();
}

void Card_UI::tapAlert(Vec2 point) {
    const PackAlert::Answer answer = alert->press(point);
    if (answer == PackAlert::Answer::None) return;
    hideConfirmAlert();
    if (answer == PackAlert::Answer::Cancel) return;
    if (isTutorial) return buyTutorialPack();
    buyPack();
}

void Card_UI::buyPack() {
    const char* currency = kPacks[packIndex].currency;
    // Judged by the cached figures, so nothing is sent for a pack they cannot pay for; a balance
    // equal to the price passes.
    if (balanceOf(currency) < priceOf(packIndex)) {
        const bool coins = currency == kCoin;
        showMsgBox(this, getTextByID(coins ? TextId::NotEnoughCoins : TextId::NotEnoughGems));
        pendingMsgBox = coins ? kNotEnoughCoinBox : kNotEnoughGemBox;
        return;
    }
    serverLink().buyCardPack(packIndex + 1);
    await({EVENT_BUY_CARD_PACK}, &Card_UI::onPackBought);
}

void Card_UI::await(std::set<EVENT_TYPE> answers, void (Card_UI::*then)()) {
    // Replaces any earlier wait, and the overlay keeps touches out through takesTouches() while it
    // shows.
    awaitedAnswers = std::move(answers);
    afterAnswers = then;
    showLoading();
}

// A refused answer counts too: what has been paid for is shown, however its refresh went.
void Card_UI::notify(PelkoComm* link) {
    const EVENT_TYPE event = link->getEventType();
    debugLog("Card_UI::notify %d", event);
    if (event == EVENT_BATCH_FAILED) return showConnectionFailure();
    if (event == EVENT_LATE_ANSWER) return showBalances();  // What an earlier screen changed has been credited.

    // While a request of this kind is still under way, the answer was to an earlier screen's.
    if (link->isPending(event) || awaitedAnswers.erase(event) == 0) return;
    logRefresh(event);
    if (event == EVENT_OWN_PLAYER_HERO && !isReplay()) readHeldLevels();
    // The stored step runs when the last awaited kind is struck off: with two awaited, the first
    // answer leaves one in the set and nothing happens yet. The set is already empty by this
    // point, so the step may call await() again.
    if (awaitedAnswers.empty()) (this->*afterAnswers)();
}

// Takes the card and the new balances from the answer to a purchase, or tells the player that it failed.
bool Card_UI::acceptPurchase(Document document) {
    const JsonView answer = cached(document);
    logAnswer(answer);
    // Read before adopt() brings in the new player data, or the old points would be lost.
    previousSwipePoints = balanceOf("swipePoint");
    serverLink().adopt(Document::PlayerData, answer);
    serverLink().adopt(Document::PlayerHero, answer);
    showBalances();

    // Runs before the success test because that test reads cardId. A refused answer or a card
    // without a positive id ends in the message box with the overlay taken down; success leaves
    // the overlay up for the steps that follow.
    takeCard(answer["card"]["cardID"].asInt(), answer["card"]["qty"].asInt());
    if (answer.succeeded() && cardId > 0) return true;
    hideLoading();
    showMsgBox(this, getTextByID(TextId::SomethingWentWrong));
    return false;
}

void Card_UI::onPackBought() {
    if (acceptPurchase(Document::CardPack)) afterBuyingCardPack(false);
}

void Card_UI::onCardDataReady() {
    // Takes down the overlay that acceptPurchase() leaves up on success.
    hideLoading();
    createDraw(packIndex + 1, true, false);
    // The link has counted a bought pack as its answer came; a replayed card counts for the pack it belongs to.
    if (isReplay()) countPackOpened(packIndex + 1);
}

}  // namespace qm

/*
 * Shows the player's reroll count and a list of reroll offers that rolls out below it.
 * buildCounter() must come first, because it stores the board on which buildList() hangs its rows.
 * buildList() makes one hidden entry per price on the shelf, and open() and close() then move
 * those same entries. update() has to run in each frame to keep the count, names and prices on
 * their bones. The hit tests report what was touched and leave the purchase to the caller.
 */
#include "screens/preparation/RerollShop.h"

#include <algorithm>

#include "core/Placeholders.h"
#include "engine/Log.h"
#include "net/PelkoComm.h"
#include "screens/preparation/PreparationKit.h"
#include "ui/Sounds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr const char* kProductId = "com.pelko.30rerolls";
constexpr int kRerollsText = 90033;
constexpr int kMostRerollsShown = 999;

constexpr Rect kAddButtonBox = boxAround({-430, -195}, {250, 185});
constexpr Rect kPriceButtonBox = boxAround({355, 0}, {343, 120});  // From its entry.
constexpr float kCounterOverhang = 65;

constexpr float kRolledUpY = -338.83f;
constexpr float kFirstRowY = -384;
constexpr float kRowHeight = 146;
constexpr int kUnrollingRows = 2;  // Those below them slide out from under their neighbours afterwards.
constexpr float kRollSeconds = 0.17f;

constexpr Color kOfferText{96, 84, 36};
constexpr LabelStyle kOfferName = displayStyle(90, 72, kOfferText).anchored(Anchor::Left);
constexpr LabelStyle kOfferTimes{.english = {Font::Black, 70}, .color = kOfferText, .anchor = Anchor::Left};
constexpr LabelStyle kOfferQuantity{.english = {Font::Display, 90}, .color = kOfferText, .anchor = Anchor::Left};
constexpr LabelStyle kPrice{.english = {Font::Black, 60}, .color = {67, 67, 67}};

// Row 0 rests at y -384, row 1 at -530 and row 2 at -676.
constexpr Vec2 rowPosition(int row) {
    return {0, kFirstRowY - kRowHeight * row};
}

JsonView rerollShelf() {
    for (const JsonView shelf : cached(Document::ShopContent)["content"]) {
        if (shelf["shopID"].asString() == "Reroll") return shelf;
    }
    return {};
}

int productPrice() {
    const std::vector<std::string> ids = serverLink().getProductIdList();
    const std::vector<int> prices = serverLink().getProductPriceList();
    const auto index = std::ranges::find(ids, kProductId) - ids.begin();
    // A missing product gives an index equal to the number of ids, and the price list may be
    // shorter than the id list. The smaller size covers both: with 3 ids and 2 prices, a match at
    // index 2 gives 0 instead of reading past the end.
    return index < std::min(std::ssize(ids), std::ssize(prices)) ? prices[index] : 0;
}

// The rows alternate in shade, and the two at the ends are rounded.
const char* baseOf(int row, int rowCount) {
    const bool odd = row % 2 == 1;
    // Four rows get A1, B1, B2 and A2 from top to bottom.
    if (row == 0 || row == rowCount - 1)
        return odd ? "_images/ui/shop-content-baseA2" : "_images/ui/shop-content-baseA1";
    return odd ? "_images/ui/shop-content-baseB1" : "_images/ui/shop-content-baseB2";
}

Node* createOfferName(int quantity) {
    Node* name = Node::create();
    float x = 0;
    const auto append = [&](const std::string& text, const LabelStyle& style) {
        // Each text starts where the one before it ended, so the name stays joined up whatever the
        // width of the translated word.
        x += addLabel(name, text, style, {x, 0})->contentSize().width;
    };
    append(UI_Manager::getTextByID(kRerollsText), kOfferName);
    append(" x", kOfferTimes);
    append(std::to_string(quantity), kOfferQuantity);
    return name;
}

}  // namespace

void RerollShop::buildCounter(Skeleton* mainSkeleton) {
    board = mainSkeleton;
    counter = board->add(Label::createWithBitmapFont("", "fonts/fnt/pvp-reroll-count.fnt"));
    counter->setAnchor(Anchor::Right);
    counter->setKerning(-5);
    showRerollCount();
}

// Reads the cached player data afresh, so call it again once that data has changed. A count of
// 1200 shows as x999.
void RerollShop::showRerollCount() {
    const int rerolls = cached(Document::PlayerData)["player"]["reRoll"].asInt();
    counter->setText("x" + std::to_string(std::min(rerolls, kMostRerollsShown)));
}

void RerollShop::buildList(Sprite* dimPicture) {
    dim = dimPicture;
    dim->setVisible(false);
    // The country and the price must be set before the loop, as addOffer() writes them into each
    // price label.
    userCountry = serverLink().getUserCountry();
    storePrice = productPrice();
    const JsonView shelf = rerollShelf();
    const int offerCount = shelf["price"].size();
    for (int row = 0; row < offerCount; ++row) addOffer(shelf["itemValue"][row].asInt(), offerCount);
}

void RerollShop::addOffer(int quantity, int offerCount) {
    // Taken before the push, so the size of the list is the index of the new row.
    const int row = static_cast<int>(offers.size());
    Skeleton* entry = UI_Manager::loadSkeleton(board, "ui_preparation/shop-list", Vec2{0, kRolledUpY});
    entry->setVisible(false);
    entry->setAttachment("_images/ui/shop-content-base", baseOf(row, offerCount));
    // Turns the top row over so that its rounded end faces away from the row below. The flip is on
    // the root bone because open() and close() scale the entry itself and would undo it there.
    if (row == 0 && offerCount > 1) entry->bone("root").scaleY *= -1;
    debugLog("pushback base");

    Skeleton* button = entry->add(Skeleton::create("ui_preparation/shop-btn"));
    Label* priceLabel = addLabel(button, fillPlaceholders("%s$%.0f", {userCountry, storePrice}), kPrice);
    offers.push_back({quantity, entry, button, entry->add(createOfferName(quantity)), priceLabel});
}

void RerollShop::update() {
    // The count is anchored at its right end, so more digits grow to the left.
    counter->setPosition(board->bone("txt-rerollCount").worldPosition() + Vec2{kCounterOverhang, 0});
    for (const Offer& offer : offers) {
        offer.name->setPosition(offer.entry->bone("txt").worldPosition());
        offer.priceLabel->setPosition(offer.button->bone("txt-price").worldPosition());
    }
}

void RerollShop::playOut() {
    for (const Offer& offer : offers) {
        offer.entry->play(0, "out");
        offer.button->play(0, "out");
    }
}

bool RerollShop::hitsAddButton(Vec2 point) const {
    return kAddButtonBox.contains(point - board->position());
}

// Follows the entries wherever they stand, hidden or not, so a hit counts only while shopListOpen
// is true.
const RerollShop::Offer* RerollShop::offerAt(Vec2 point) const {
    for (const Offer& offer : offers) {
        if (kPriceButtonBox.contains(point - board->position() - offer.entry->position())) return &offer;
    }
    return nullptr;
}

void RerollShop::showAsOpen(bool open) {
    playUnlessMuted("sound/UI/Shop/shop_click_arrow.m4a");
    shopListOpen = open;
    dim->setVisible(open);
    // Stops a roll that is still running, which would otherwise pull the rows against the one
    // about to start.
    for (const Offer& offer : offers) offer.entry->stopAllActions();
}

float RerollShop::open() {
    showAsOpen(true);
    board->play(0, "btn-addReroll-onPress");
    for (int row = 0; row < std::ssize(offers); ++row) {
        Skeleton* entry = offers[row].entry;
        Action* slide = act::moveTo(kRollSeconds, rowPosition(row));
        if (row < kUnrollingRows) {
            entry->setScaleY(0.05f);
            entry->runAction(act::sequence({act::show(), act::together({slide, act::scaleTo(kRollSeconds, 1)})}));
        } else {
            // Row 2 waits 0.17 s at row 1's place, y -530, then appears and slides down to -676.
            // It therefore settles after 0.34 s, while the time returned is that of the first two
            // rows.
            entry->setPosition(rowPosition(row - 1));
            entry->runAction(act::sequence({act::delay(kRollSeconds), act::show(), slide}));
        }
    }
    return kRollSeconds;
}

float RerollShop::close() {
    showAsOpen(false);
    for (int row = 0; row < std::ssize(offers); ++row) {
        // The first two rows fold up at once to no height. A later row waits 0.17 s, slides up by
        // one place and then hides.
        Action* leave =
            row < kUnrollingRows
                ? act::together({act::moveTo(kRollSeconds, {0, kRolledUpY}), act::scaleTo(kRollSeconds, 1, 0)})
                : act::sequence({act::delay(kRollSeconds), act::moveTo(kRollSeconds, rowPosition(row - 1))});
        offers[row].entry->runAction(act::sequence({leave, act::hide()}));
    }
    return kRollSeconds;
}

}  // namespace qm

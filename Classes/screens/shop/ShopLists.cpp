// The list of packs that drops out of a panel, row by row, while the panels below make room. One is out at a time.
#include <algorithm>

#include "net/PelkoComm.h"
#include "screens/shop/Shop.h"

namespace qm {
namespace {

constexpr SkeletonButton kHeader{"category", "category"};

constexpr Color kRowText{94, 86, 36};
constexpr int kRowLabelZ = 10;
constexpr LabelStyle kName = displayStyle(90, 70, kRowText).anchored(Anchor::Left).atZ(kRowLabelZ);
constexpr LabelStyle kTimes{.english = {Font::Black, 72}, .color = kRowText, .anchor = Anchor::Left, .z = kRowLabelZ};
constexpr LabelStyle kQuantity{
    .english = {Font::Display, 90}, .color = kRowText, .anchor = Anchor::Left, .z = kRowLabelZ};
constexpr LabelStyle kPrice{.english = {Font::Black, 60}, .color = {67, 67, 67}, .z = kRowLabelZ};

constexpr float kFirstRowDepth = 45;  // Below its panel, before it drops.
constexpr float kRowSpacing = 142;
constexpr float kRowDrop = 153;
constexpr float kRoomPerRow = 143;
constexpr Vec2 kNameOffset{-474, 0};
constexpr Vec2 kPriceOffset{355, 0};
constexpr float kWordGap = 10;
constexpr int kRowOpacity = 203;

constexpr float kRowTime = 0.1f;
constexpr float kFadeTime = 1.0f / 15;
constexpr float kSwitchPause = 1.0f / 30;

// The rows are striped, and the last has round corners.
const char* baseOf(int index, int count) {
    const bool odd = index % 2 == 1;
    if (count == 1) return "_images/ui/shop-content-baseC";
    if (index == 0) return "_images/ui/rect-shop";
    if (index < count - 1) return odd ? "_images/ui/shop-content-baseB1" : "_images/ui/shop-content-baseB2";
    return odd ? "_images/ui/shop-content-baseA2" : "_images/ui/shop-content-baseA1";
}

Action* slideInTurn(int turn, float rise, int opacity) {
    return act::sequence({act::delay(turn * kRowTime),
                          act::together({act::moveBy(kRowTime, {0, rise}), act::fadeTo(kFadeTime, opacity)})});
}

float widthOf(const Label* label) {
    return label->contentSize().width;
}

}  // namespace

void Shop::touchHeaders(Vec2 point) {
    const auto tapped = std::ranges::find_if(
        panels, [&](const Panel& panel) { return kHeader.isHit(panel.skeleton, point - panel.layer->position()); });
    if (tapped == panels.end()) return;
    if (!currentCategory) return openList(*tapped);
    playSound("UI/ui_misc_button.m4a");
    hideListAction(*tapped);
}

void Shop::openList(Panel& panel) {
    playSound("UI/Shop/shop_click_arrow.m4a");
    showListAction(panel);
}

void Shop::createShopList(const Panel& panel) {
    for (int i = 0; i < std::ssize(panel.offers); ++i) rows.push_back(createRow(panel, i));
}

Shop::Row Shop::createRow(const Panel& panel, int index) {
    const Vec2 middle = panel.skeleton->position() - Vec2{0, kFirstRowDepth + index * kRowSpacing};
    Row row{.offer = panel.offers[index]};
    row.base = loadSkeleton(this, "ui_shop/shop-list", middle, index == 0 ? -1 : 0);
    row.base->setAttachment("_images/ui/shop-content-base", baseOf(index, static_cast<int>(panel.offers.size())));
    row.button = loadSkeleton(this, "ui_shop/shop-btn", middle);

    const auto rightOf = [](const Label* label) { return label->position() + Vec2{widthOf(label) + kWordGap, 0}; };
    row.name = addLabel(this, panel.category->nameTextId, kName, middle + kNameOffset);
    row.times = addLabel(this, "x", kTimes, rightOf(row.name));
    row.quantity = addLabel(this, std::to_string(row.offer.quantity), kQuantity, rightOf(row.times));
    const std::string price = serverLink().getUserCountry() + "$" + std::to_string(row.offer.price);
    row.price = addLabel(this, price, kPrice, middle + kPriceOffset);

    for (Node* node : row.nodes()) node->setOpacity(0);
    return row;
}

void Shop::showListAction(Panel& panel) {
    listsAreMoving = !panel.offers.empty();
    if (panel.offers.empty()) return;

    currentCategory = &panel;
    panel.skeleton->play(2, "btn-arrowDownToUp");
    createShopList(panel);
    for (int i = 0; i < std::ssize(rows); ++i) {
        for (Node* node : rows[i].nodes()) node->runAction(slideInTurn(i, -kRowDrop, kRowOpacity));
    }
    slidePanelsBelow(panel, -kRoomPerRow);
    after(rows.size() * kRowTime, [this] { listsAreMoving = false; });
}

// If another panel than the open one was tapped, its list opens afterwards.
void Shop::hideListAction(Panel& tapped) {
    listsAreMoving = true;
    const int count = static_cast<int>(rows.size());
    for (int turn = 0; turn < count; ++turn) {
        for (Node* node : rows[count - 1 - turn].nodes()) {
            node->runAction(act::sequence({slideInTurn(turn, kRowDrop, 0), act::removeSelf()}));
        }
    }
    slidePanelsBelow(*currentCategory, kRoomPerRow);
    rows.clear();

    if (&tapped == currentCategory) {
        tapped.skeleton->play(3, "btn-arrowUpToDown");
        currentCategory = nullptr;
        after(count * kRowTime, [this] { listsAreMoving = false; });
    } else {
        after(count * kRowTime + kSwitchPause, [this, &tapped] {
            setPrevSkeletonAnimation();
            currentCategory = nullptr;
            showListAction(tapped);
        });
    }
}

void Shop::setPrevSkeletonAnimation() {
    currentCategory->skeleton->play(4, "btn-arrowUpToDown");
}

void Shop::slidePanelsBelow(const Panel& panel, float risePerRow) {
    const float count = static_cast<float>(panel.offers.size());
    for (const Panel& other : panels) {
        if (&other > &panel) other.layer->runAction(act::moveBy(count * kRowTime, {0, count * risePerRow}));
    }
}

void Shop::sendRowsAway() {
    constexpr float kGap = 2 * kWordGap;
    for (const Row& row : rows) {
        row.base->play(2, "out");
        row.button->play(2, "out");
        followers.add<Label>(row.price, row.button, "txt-price");
        followers.add<Label>(row.name, row.base, "txt");
        followers.add<Label>(row.times, row.base, "txt", {widthOf(row.name) + kGap, 0});
        followers.add<Label>(row.quantity, row.base, "txt", {widthOf(row.name) + widthOf(row.times) + 2 * kGap, 0});
    }
}

}  // namespace qm

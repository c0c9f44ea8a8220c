// The list of packs that drops out of a panel, row by row, while the panels below make room. One is out at a time.
#include <algorithm>

#include "net/PelkoComm.h"
#include "screens/shop/Shop.h"

namespace qm {
namespace {

constexpr SkeletonButton kHeader{"category", "category"};
// Our own panels draw the arrow on a tab below the bar, apart from the bar's box, which then keeps clear of the back
// button; panels without one are tapped on the bar alone.
constexpr SkeletonButton kHeaderTab{"tab", "tab"};

constexpr Color kRowText{94, 86, 36};
constexpr int kRowLabelZ = 10;
constexpr LabelStyle kName = displayStyle(90, 70, kRowText).anchored(Anchor::Left).atZ(kRowLabelZ);
constexpr LabelStyle kTimes{.english = {Font::Black, 72}, .color = kRowText, .anchor = Anchor::Left, .z = kRowLabelZ};
constexpr LabelStyle kQuantity{
    .english = {Font::Display, 90}, .color = kRowText, .anchor = Anchor::Left, .z = kRowLabelZ};
constexpr LabelStyle kPrice{.english = {Font::Black, 60}, .color = {67, 67, 67}, .z = kRowLabelZ};

constexpr float kFirstRowDepth = 45;  // Below its panel, before it drops.
constexpr float kRowSpacing = 142;
// A row is built 45 + 142 × index below the panel and then drops this much further. The first row
// therefore rests 198 below the panel, the second 340.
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
    // A single row is both first and last, so it is tested before the first-row case. Four rows
    // get rect-shop, baseB1, baseB2, baseA2; three get rect-shop, baseB1, baseA1.
    if (count == 1) return "_images/ui/shop-content-baseC";
    if (index == 0) return "_images/ui/rect-shop";
    if (index < count - 1) return odd ? "_images/ui/shop-content-baseB1" : "_images/ui/shop-content-baseB2";
    return odd ? "_images/ui/shop-content-baseA2" : "_images/ui/shop-content-baseA1";
}

Action* slideInTurn(int turn, float rise, int opacity) {
    // Turn 2 waits 0.2 s and has arrived at 0.3 s, so count rows need count * kRowTime in all. The
    // callers time their follow-up by that sum, and a change here must be made there too. The fade
    // is shorter than the move and ends first.
    return act::sequence({act::delay(turn * kRowTime),
                          act::together({act::moveBy(kRowTime, {0, rise}), act::fadeTo(kFadeTime, opacity)})});
}

float widthOf(const Label* label) {
    return label->contentSize().width;
}

}  // namespace

void Shop::touchHeaders(Vec2 point) {
    for (const int index : {kKeys, kCoins, kGems, kRerolls}) {
        const Category tapped = category(index);
        // slidePanelsBelow moves the whole layer, so the point is taken into the layer's space and
        // the hit follows a panel that has made room.
        const Vec2 local = point - tapped.layer->position();
        const bool onTab = tapped.panel->hasSlot(kHeaderTab.slot) && kHeaderTab.isHit(tapped.panel, local);
        if (!onTab && !kHeader.isHit(tapped.panel, local)) continue;
        // A touch on a header ends the search even when it is ignored, as here while the second
        // list of a switch is still arriving.
        if (switchOpening) return;
        if (!listOpen) return openList(tapped);
        if (listClosing) return;
        playSound("UI/ui_misc_button.m4a");
        // Equal names close the list; different names close it and then open the tapped one.
        return hideListAction(tapped, tapped.goods.name, currentCategory);
    }
}

void Shop::openList(Category category) {
    playSound("UI/Shop/shop_click_arrow.m4a");
    showListAction(category, category.rowCount());
}

void Shop::createShopList(Category category, int count) {
    for (int i = 0; i < count; ++i) createRow(category, i, count);
}

void Shop::createRow(Category category, int index, int count) {
    // The place comes from the panel alone and leaves out its layer's shift. The layer must be
    // back at rest before its rows are built, or they appear in the wrong place.
    const Vec2 middle = category.panel->position() - Vec2{0, kFirstRowDepth + index * kRowSpacing};
    Skeleton* base = rowBases.emplace_back(loadSkeleton(this, "ui_shop/shop-list", middle, index == 0 ? -1 : 0));
    base->setAttachment("_images/ui/shop-content-base", baseOf(index, count));
    // Each call appends one entry to each of the six row lists. Rows must be created from index 0
    // upwards on empty lists, or rowNodes(index) below would return another row's nodes.
    rowButtons.emplace_back(loadSkeleton(this, "ui_shop/shop-btn", middle));

    // The labels are anchored at their left edge, so the next one starts at position plus width
    // plus gap. A name 300 wide at x -474 puts the "x" at -164. Each label has to exist before the
    // next can be placed.
    const auto rightOf = [](const Label* label) { return label->position() + Vec2{widthOf(label) + kWordGap, 0}; };
    const Label* name =
        rowNameLabels.emplace_back(addLabel(this, category.goods.nameTextId, kName, middle + kNameOffset));
    const Label* times = rowTimesLabels.emplace_back(addLabel(this, "x", kTimes, rightOf(name)));
    const std::string quantity = std::to_string(category.quantities[index]);
    rowQuantityLabels.emplace_back(addLabel(this, quantity, kQuantity, rightOf(times)));
    const std::string price = serverLink().getUserCountry() + "$" + std::to_string(category.prices[index]);
    rowPriceLabels.emplace_back(addLabel(this, price, kPrice, middle + kPriceOffset));

    // Rows start invisible and are faded in by slideInTurn when their turn comes.
    for (Node* node : rowNodes(index)) node->setOpacity(0);
}

std::array<Node*, 6> Shop::rowNodes(int row) const {
    return {rowBases[row],       rowButtons[row],        rowNameLabels[row],
            rowTimesLabels[row], rowQuantityLabels[row], rowPriceLabels[row]};
}

void Shop::clearRows() {
    // This only empties the lists. Rows that are still sliding away are taken off the screen by
    // the removeSelf in their own actions.
    for (auto* list : {&rowBases, &rowButtons}) list->clear();
    for (auto* list : {&rowNameLabels, &rowQuantityLabels, &rowTimesLabels, &rowPriceLabels}) list->clear();
}

void Shop::showListAction(Category category, int count) {
    listsAreMoving = count > 0;
    if (count < 1) {
        // No last row will arrive to give the touches back after a switch, so an empty list gives them back now.
        if (switchOpening) touchEnabled = true;
        switchOpening = false;
        return;
    }

    touchEnabled = false;
    // From here on currentCategory names the new list, so anything that needs the previous one
    // must have run before.
    currentCategory = category.goods.name;
    category.panel->play(2, "btn-arrowDownToUp");
    createShopList(category, count);
    for (int i = 0; i < count; ++i) {
        for (Node* node : rowNodes(i)) node->runAction(slideInTurn(i, -kRowDrop, kRowOpacity));
    }
    slidePanelsBelow(category, -kRoomPerRow);
    // This fires as the last row lands: three rows take 0.3 s. Until then touchEnabled stays
    // false.
    after(count * kRowTime, [this] {
        listOpen = true;
        listClosing = false;
        touchEnabled = true;
        switchOpening = false;
        listsAreMoving = false;
    });
}

// When another panel than the open one was tapped, its list opens afterwards.
void Shop::hideListAction(Category tapped, const std::string& tappedName, const std::string& openName) {
    listsAreMoving = true;
    touchEnabled = false;
    listOpen = false;
    listClosing = tappedName == openName;
    // Taken before clearRows empties the list, because the timers below still need the number.
    const int count = static_cast<int>(rowBases.size());
    for (int turn = 0; turn < count; ++turn) {
        // The last row leaves first: with three rows, turn 0 moves row 2 and turn 2 moves row 0.
        for (Node* node : rowNodes(count - 1 - turn)) {
            node->runAction(act::sequence({slideInTurn(turn, kRowDrop, 0), act::removeSelf()}));
        }
    }
    // Here openName is currentCategory itself, passed by reference, so it is used now and not in
    // the delayed steps. It must name an existing category, as the result is dereferenced
    // unchecked.
    slidePanelsBelow(*categoryNamed(openName), kRoomPerRow);
    // With the lists empty, touchPriceButtons finds no button on the leaving rows, and the next
    // list starts again at index 0.
    clearRows();

    if (listClosing) {
        tapped.panel->play(3, "btn-arrowUpToDown");
        after(count * kRowTime, [this] {
            listClosing = false;
            currentCategory.clear();
            touchEnabled = true;
            listsAreMoving = false;
        });
    } else {
        // The wait covers the rows and the panels sliding back, plus a short pause, so the next
        // list is built from panels at rest. The name is copied into the lambda, since the
        // reference may be gone by then.
        after(count * kRowTime + kSwitchPause, [this, tappedName] {
            switchOpening = true;
            // Must come before showListAction, which overwrites the currentCategory that this
            // reads.
            setPrevSkeletonAnimation();
            const Category next = *categoryNamed(tappedName);
            showListAction(next, next.rowCount());
        });
    }
}

void Shop::setPrevSkeletonAnimation() {
    if (const std::optional<Category> open = categoryNamed(currentCategory)) open->panel->play(4, "btn-arrowUpToDown");
}

void Shop::slidePanelsBelow(Category open, float risePerRow) {
    const float count = static_cast<float>(open.rowCount());
    bool isBelow = false;
    for (int i = 0; i < std::ssize(kShopCategories); ++i) {
        const Category other = category(i);
        // Distance and time both grow with the count, so the panels keep pace with the rows: three
        // rows give 429 in 0.3 s.
        if (isBelow) other.layer->runAction(act::moveBy(count * kRowTime, {0, count * risePerRow}));
        // Set after the move, so the open panel itself stays and only those after it in the table
        // slide. The comparison is by address and works only while goods refers to one shared
        // entry instead of a copy.
        isBelow |= &other.goods == &open.goods;
    }
}

void Shop::sendRowsAway() {
    constexpr float kGap = 2 * kWordGap;
    for (std::size_t r = 0; r < rowBases.size(); ++r) {
        Skeleton* base = rowBases[r];
        Skeleton* button = rowButtons[r];
        const float nameWidth = widthOf(rowNameLabels[r]);
        base->play(2, "out");
        button->play(2, "out");
        followers.add<Label>(rowPriceLabels[r], button, "txt-price");
        followers.add<Label>(rowNameLabels[r], base, "txt");
        followers.add<Label>(rowTimesLabels[r], base, "txt", {nameWidth + kGap, 0});
        // Both offsets count from the same bone. A name 300 wide and an "x" 40 wide put the "x" at
        // 320 and the quantity at 380.
        followers.add<Label>(rowQuantityLabels[r], base, "txt", {nameWidth + widthOf(rowTimesLabels[r]) + 2 * kGap, 0});
    }
}

}  // namespace qm

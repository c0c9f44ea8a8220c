/*
 * Lays the offers out in rows of three inside a fixed window of the screen and tells which one a
 * touch falls on. The content is sized for the number of offers before any item is made, because
 * an item measures its place down from the content's height. Items are added in the order of the
 * lists, so an item's index is also the offer's index. On each update the icon and the price are
 * put back on the bones of their animated base, after the scroll view has had its turn.
 */
#include "screens/collection/RedeemGrid.h"

#include <algorithm>

#include "engine/Director.h"
#include "ui/LabelStyle.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr Rect kView{420, 250, 1536, 1280};
constexpr int kColumns = 3;
constexpr float kItemSize = 300;
constexpr float kRowPitch = 344;
constexpr float kFirstRowDrop = 46;  // Of the first row's lower edge, below the window's middle.

constexpr float kIconScale = 0.8f;
constexpr Vec2 kIconOffset{0, 46};
constexpr float kFirstStarX[] = {150, 130, 106, 83, 56};  // By the number of stars.
constexpr float kStarPitch = 50;
constexpr LabelStyle kPriceStyle{.english = {Font::Heavy, 80}, .color = kDarkText, .anchor = Anchor::Right};

constexpr SkeletonButton kHeroBox{"base", "_images/ui/redeem-box-red"};
constexpr SkeletonButton kPriceTag{"price", "_images/ui/redeem-price"};

}  // namespace

RedeemGrid* RedeemGrid::create(const std::vector<int>& heroIDs, const std::vector<int>& prices) {
    RedeemGrid* grid = make<RedeemGrid>();
    // Lists of unequal length are cut to the shorter one, so no hero appears without a price.
    const std::size_t count = std::min(heroIDs.size(), prices.size());
    grid->createScrollView(static_cast<int>(count));
    for (std::size_t index = 0; index < count; ++index) grid->createRedeemItem(heroIDs[index], prices[index]);
    return grid;
}

RedeemGrid::RedeemGrid() : ScrollView({kView.width, kView.height}) {}

void RedeemGrid::createScrollView(int offerCount) {
    // Rounds up: 7 offers give (7 + 2) / 3 = 3 rows. An empty grid still counts one row, which
    // keeps the content's height at a full item.
    const int rows = std::max(1, (offerCount + kColumns - 1) / kColumns);
    const float laterRows = (rows - 1) * kRowPitch;
    setPosition(kView.x, kView.y);
    setDirection(Direction::Vertical);
    setContentSize({kView.width, kItemSize + laterRows});
    // The first row's lower edge lies at laterRows in the content, so taking laterRows off again
    // puts that edge at the same height for any number of rows.
    setContentOffset({0, Director::winCentre().y - kFirstRowDrop - laterRows});
}

void RedeemGrid::createRedeemItem(int heroID, int price) {
    const int row = static_cast<int>(items.size()) / kColumns;
    const float left = kItemSize * static_cast<float>(items.size() % kColumns);
    // Rows are counted down from the top while y grows upwards. With 4 offers the content is 644
    // high, and the fourth stands at 644 - 344 - 150 = 150.
    const Vec2 middle{left + kItemSize / 2, contentSize().height - kRowPitch * row - kItemSize / 2};
    Skeleton* item = UI_Manager::loadSkeleton(container(), "ui_redeem/card-redeem-units-base", middle);
    if (const std::string color = UI_Manager::getHeroColor(heroID); !color.empty()) {
        item->setAttachment(kHeroBox.slot, "_images/ui/redeem-box-" + color);
    }
    Sprite* icon = UI_Manager::loadImg(container(), UI_Manager::getHeroIcon(heroID), 0, 0, Anchor::Bottom);
    items.push_back({item, icon, addLabel(container(), std::to_string(price), kPriceStyle)});
    items.back().follow();

    // The cap keeps the lookup inside the table of five. Three stars stand at 106, 156 and 206
    // from the item's left edge; with none the loop does not run and the table is not read.
    const int stars = std::min<int>(UI_Manager::getHeroStarCount(heroID), std::ssize(kFirstStarX));
    for (int star = 0; star < stars; ++star) {
        const Vec2 position{left + kFirstStarX[stars - 1] + kStarPitch * star, middle.y};
        UI_Manager::loadSkeleton(container(), "ui_redeem/card-redeem-unit-star", position);
    }
}

void RedeemGrid::Item::follow() const {
    UI_Manager::moveWithAnimation(icon, base, "price", kIconOffset.x, kIconOffset.y);
    UI_Manager::scaleWithAnimation(icon, base, "root", kIconScale);
    UI_Manager::moveWithAnimation(price, base, "price_num");
    UI_Manager::scaleWithAnimation(price, base, "root", 1);
}

void RedeemGrid::update(float dt) {
    ScrollView::update(dt);
    for (const Item& item : items) item.follow();
}

std::optional<int> RedeemGrid::offerAt(Vec2 point) const {
    if (!kView.contains(point)) return std::nullopt;
    // The items live in the scrolled content, so the point loses the window's position and the
    // scroll offset before their boxes are tested.
    const Vec2 inside = point - position() - contentOffset();
    for (int index = 0; index < std::ssize(items); ++index) {
        if (kHeroBox.isHit(items[index].base, inside) || kPriceTag.isHit(items[index].base, inside)) return index;
    }
    return std::nullopt;
}

void RedeemGrid::press(int index) {
    items[index].base->play(0, "onpress");
}

}  // namespace qm

/*
 * Lays out the prize tiers once, in the constructor, from the top of the scrolled content
 * downwards. Each tier gets a range label and beneath it a row of slots, one for each prize found,
 * in the order hero, currencies, magic. The tier list is read only while building; afterwards the
 * view just scrolls.
 */
#include "screens/social/RewardTiers.h"

#include <algorithm>

#include "engine/Director.h"
#include "ui/LabelStyle.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr Size kViewSize{848, 1266};
constexpr Vec2 kViewFromCentre{-330, -768};
constexpr float kTierSpacing = 304;
constexpr float kMargin = 40;
constexpr float kSlotSpacing = 236;

constexpr LabelStyle kRange{.english = {Font::Display, 104}, .color = kDarkText, .anchor = Anchor::Left};
constexpr LabelStyle kAmount{.english = {Font::Display, 60}, .color = kDarkText, .z = 51};

struct Currency {
    const char* kind;
    const char* picture;
    float scale;
};
// The order here is the order of the slots, and a kind is also the key under which the prizes hold
// its amount.
constexpr Currency kCurrencies[] = {
    {"coin", "ui/png/get_coin2.png", 1},      {"gem", "ui/png/get_gem2.png", 1},
    {"key", "ui/png/get_key2.png", 0.8f},     {"reroll", "ui/png/get_reroll2.png", 0.8f},
    {"swipe", "ui/png/get_swipe2.png", 0.7f},
};

// Where the first star stands, for one to five stars.
constexpr float kFirstStarX[] = {0, -16, -30, -46, -60};
// Three stars stand at -30, 0 and 30.
constexpr float kStarSpacing = 30;

void showHero(Node* slot, int heroId) {
    UI_Manager::loadImg(slot, UI_Manager::getHeroIcon(heroId), Vec2{-20, 380})->setScale(0.58f);
    // The table of first places ends at five, so more stars are drawn as five; with none the loop
    // does not run and the table is not read.
    const int stars = std::min<int>(UI_Manager::getHeroStarCount(heroId), std::size(kFirstStarX));
    for (int i = 0; i < stars; ++i) {
        const Vec2 place{kFirstStarX[stars - 1] + kStarSpacing * i, 0};
        UI_Manager::loadSkeleton(slot, "ui_ranking/reward-reward-slot-star", place, 2);
    }
}

void showCurrency(Node* slot, const Currency& currency, int amount) {
    UI_Manager::loadImg(slot, currency.picture, Vec2{-20, 400}, 50)->setScale(currency.scale);
    addLabel(slot, std::to_string(amount), kAmount, {-20, 320});
}

void showMagic(Node* slot, int magicId) {
    const std::string picture = UI_Manager::getMagicPath(magicId);
    // Without a picture the slot stays, but empty.
    if (!picture.empty()) UI_Manager::loadImg(slot, picture, Vec2{-17, 377})->setScale(0.64f);
}

}  // namespace

RewardTiers* RewardTiers::create(JsonView tiers) {
    return make<RewardTiers>(tiers);
}

RewardTiers::RewardTiers(JsonView tiers) : ScrollView(kViewSize) {
    const int count = tiers.size();
    // Short lists have room to spare below; a long one must still reach its last tier.
    const float height = std::max(264.0f * count + 420, kTierSpacing * count);
    rewardContainer = container();
    setDirection(Direction::Vertical);
    setContentSize({1100, height});
    setPosition(Director::winCentre() + kViewFromCentre);
    // Brings the content's upper edge to the view's: 3 tiers make a height of 1212 and an offset
    // of 54, 10 tiers 3060 and -1794.
    setContentOffset({0, kViewSize.height - height});
    for (int i = 0; i < count; ++i) createRewardItem(tiers[i], i == 0, height - kMargin - kTierSpacing * i);
}

void RewardTiers::createRewardItem(JsonView tier, bool isFirst, float y) {
    const std::string range = std::to_string(tier["rankStart"].asInt()) + (isFirst ? "ST - " : "TH - ") +
                              std::to_string(tier["rankEnd"].asInt()) + "TH";
    addLabel(rewardContainer, range, kRange, {kMargin, y});

    int slots = 0;
    const auto addSlot = [&] {
        // The count rises only for prizes that exist, so there are no gaps: x runs 165, 401, 637.
        // The slot's origin lies 520 below the label and a currency picture 400 above that origin,
        // so it shows 120 below the label.
        const Vec2 place{kSlotSpacing * slots++ + 165, y - 520};
        return UI_Manager::loadSkeleton(rewardContainer, "ui_ranking/reward-reward-slot", place);
    };
    const JsonView prizes = tier["prizes"];
    if (prizes.has("hero")) showHero(addSlot(), prizes["hero"].asInt());
    for (const Currency& currency : kCurrencies) {
        if (prizes.has(currency.kind)) showCurrency(addSlot(), currency, prizes[currency.kind].asInt());
    }
    if (prizes.has("magic")) showMagic(addSlot(), prizes["magic"].asInt());
}

}  // namespace qm

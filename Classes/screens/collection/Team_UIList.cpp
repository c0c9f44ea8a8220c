// The team editor's list of owned heroes, its sorting, and the details of one hero.
#include <algorithm>

#include "battle/CardViews.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "net/PelkoComm.h"
#include "screens/collection/Team_UI.h"
#include "ui/ScrollBar.h"
#include "ui/TextIds.h"

namespace qm {
namespace {

constexpr int kSortCaptionText = 90605;
constexpr int kStarsText = 90606;
constexpr int kAttributeText = 90607;

constexpr LabelStyle kSortCaption{
    .english = {Font::Display, 54}, .chinese = {Font::Chinese, 40, 10}, .anchor = Anchor::BottomLeft, .z = 10};
constexpr LabelStyle kSortWord{
    .english = {Font::Display, 72}, .chinese = {Font::Chinese, 55, 10}, .anchor = Anchor::BottomLeft, .z = 10};
// "HP" and "Lv" are Latin letters in both languages.
constexpr LabelStyle kSortAbbreviation{
    .english = {Font::Display, 72}, .chinese = {Font::Display, 72, 10}, .anchor = Anchor::BottomLeft, .z = 10};
constexpr LabelStyle kCellNumber{.english = {Font::Black, 48, -10, {kDarkText, 9}}, .z = 20};

// The style is held by reference, so a row must name a constant that outlives the table, not a
// temporary.
struct SortOrder {
    int HeroSheet::*key;
    int textId;
    const LabelStyle& style;
    bool showsKey;  // Under each hero, in place of the stars.
};
// Indexed by sortType - 1, and sortType is stored in the settings, so moving a row changes what a
// stored choice means. The number of rows has to match kSortTypes, and kSortByStars counts on the
// stars being third.
constexpr SortOrder kSortOrders[] = {
    {&HeroSheet::hitPoints, TextId::HitPoints, kSortAbbreviation, true},
    {&HeroSheet::level, TextId::Level, kSortAbbreviation, true},
    {&HeroSheet::stars, kStarsText, kSortWord, false},
    {&HeroSheet::attributeType, kAttributeText, kSortWord, false},
};

constexpr float kListTop = 850;
constexpr float kFirstRowTop = 840;
constexpr int kMostHeroesWithoutScrolling = 15;
constexpr float kCellStarLift = 70;
constexpr Vec2 kCellNumberOffset{0, 20};

constexpr float kFirstStarX[] = {0, -31, -74, -105, -148};  // For one to five stars.
constexpr float kStarSpacing = 74;
constexpr float kCardFaceZ = 3.12f;

// Red and green have pictures of their own; every other attribute shares the plain one.
const char* backdropFor(const HeroSheet& hero) {
    if (hero.attributeType == ATTRIBUTE_RED) return "_images/ui/magic-base3";
    return hero.attributeType == ATTRIBUTE_GREEN ? "_images/ui/magic-base2" : "_images/ui/magic-base";
}

}  // namespace

void Team_UI::setupServerData() {
    const JsonView owned = cached(Document::OwnHero);
    // The three lists run in parallel: one index gives a hero, his level and his hit points.
    for (int index = 0; index < owned["charList"].size(); ++index) {
        heroes.push_back(
            HeroSheet::read(owned["charList"][index], owned["level"][index].asInt(), owned["hp"][index].asInt()));
    }
}

void Team_UI::createScrollView() {
    grid.create(gridLayer, kListTop, kFirstRowTop, std::ssize(heroes));
    // Scrolling stays off until the first sort has filled the cells and allowScrolling decides.
    grid.view->setTouchEnabled(false);
    scrollBar = ScrollBar::create(grid.view, ScrollBar::kVertical);
    scrollBar->setLocalZ(60);
}

void Team_UI::allowScrolling() {
    // 15 heroes stay still and 16 scroll. A drag and an open card switch scrolling off, and both
    // come back through here so that a short list does not start to scroll.
    grid.view->setTouchEnabled(std::ssize(heroes) > kMostHeroesWithoutScrolling);
}

void Team_UI::addSortLabels() {
    followers.add(addLabel(this, getTextByID(kSortCaptionText) + ":", kSortCaption), board, "txt-sortType");
    const SortOrder& order = kSortOrders[sortType - 1];
    sortNameLabel = followers.add(addLabel(this, order.textId, order.style), board, "txt-sortType2", {0, -10});
}

void Team_UI::requestNextSort() {
    // Steps round the four orders: 3 becomes 4, and 4 % 4 + 1 brings it back to 1.
    sortType = sortType % kSortTypes + 1;
    sortRequested = true;
    sortDone = false;
    showLoading();
    // Hidden until afterSort shows it again, so the old order is not seen during the wait.
    grid.container()->setVisible(false);
    playSound("UI/Team/ui_character_sort_button.m4a");
    debugLog("sort");
}

// A selection sort: each place swaps with the largest hero from there to the end. With keys 1, 1,
// 2 the first 1 swaps with the 2 and ends up behind the other 1, which is how equal heroes change
// places. A stable sort would give another order.
void Team_UI::sortInt(std::vector<HeroSheet>& heroes, int HeroSheet::*key) {
    for (auto place = heroes.begin(); place != heroes.end(); ++place) {
        std::iter_swap(place, std::ranges::max_element(place, heroes.end(), {}, key));
    }
}

void Team_UI::sortList() {
    const SortOrder& order = kSortOrders[sortType - 1];
    sortRequested = false;
    sortDone = true;
    // The label is reused between orders, and the Latin abbreviations and the words have different
    // styles, so the style changes along with the text.
    restyle(sortNameLabel, order.style);
    sortNameLabel->setText(getTextByID(order.textId));
    sortInt(heroes, order.key);
    afterSort();
}

// Redraws what depends on the order or on the team shown. Switching teams calls it too, without
// sorting. The details go back to the first hero either way.
void Team_UI::afterSort() {
    for (int cell = 0; const HeroSheet& hero : heroes) grid.showHero(cell++, hero);
    labelCells();
    dimTeam();
    if (!heroes.empty()) showDetails(0);
    allowScrolling();
    grid.container()->setVisible(true);
    scrollBar->setHidden(true);
}

void Team_UI::labelCells() {
    // Stars and numbers are both cleared, because the previous order may have used the other kind.
    grid.removeStars();
    for (Label* label : numberLabels) label->removeFromParent();
    numberLabels.clear();

    const SortOrder& order = kSortOrders[sortType - 1];
    for (int cell = 0; cell < std::ssize(heroes); ++cell) {
        Skeleton* base = grid.bases[cell];
        if (order.showsKey) {
            Label* label = addLabel(grid.container(), std::to_string(heroes[cell].*order.key), kCellNumber);
            numberLabels.emplace_back(followers.add(label, base, "txt-number", kCellNumberOffset));
        } else {
            grid.addStars(cell, heroes[cell].stars, base->bone("txt-number").worldY + kCellStarLift);
        }
    }
}

// The marks go by cell, not by hero, so they are stale after a sort, a switch of teams or a hero
// from the list joining the team, and each of these must end up here.
void Team_UI::dimTeam() {
    inTeamMarks.assign(heroes.size(), false);
    for (std::size_t cell = 0; cell < heroes.size(); ++cell) {
        inTeamMarks[cell] = isInTeam(heroes[cell].id);
        grid.setDimmed(static_cast<int>(cell), inTeamMarks[cell]);
    }
}

// Gives nothing for an id that is not among the owned heroes, which is how callers pass over empty
// slots.
std::optional<int> Team_UI::cellOf(int heroId) const {
    const auto found = std::ranges::find(heroes, heroId, &HeroSheet::id);
    if (found == heroes.end()) return std::nullopt;
    return found - heroes.begin();
}

void Team_UI::showDetails(int cell) {
    const HeroSheet& hero = heroes[cell];
    // The id and level are kept rather than the cell, so the card opened later does not depend on
    // the list's order.
    selectedHeroID = hero.id;
    selectedHeroLevel = hero.level;
    board->setAttachment("_images/ui/magic-base", backdropFor(hero));
    panel.showFigure(hero);
    panel.showAbilities(hero);
    removeHeroStar();
    createHeroStar(hero.id);
}

void Team_UI::createHeroStar(int heroID) {
    // At most five, the length of the table. Three stars stand at -74, 0 and 74 from the window's
    // middle.
    const int count = std::min<int>(getHeroStarCount(heroID), std::ssize(kFirstStarX));
    for (int index = 0; index < count; ++index) {
        const Vec2 place = Director::winCentre() + Vec2{kFirstStarX[count - 1] + index * kStarSpacing, 0};
        detailStars.emplace_back(loadSkeleton(this, "ui_team/team-star", place, 1));
    }
}

void Team_UI::removeHeroStar() {
    for (Skeleton* star : detailStars) star->removeFromParent();
    detailStars.clear();
}

void Team_UI::characterCardAnimation() {
    openCard(createHeroCard(selectedHeroID, selectedHeroLevel));
    // When no card has opened, scrolling is left as it was. Otherwise it stays off until
    // onCardClosed restores it.
    if (!card) return;
    card->setFaceGlobalZ(kCardFaceZ);
    grid.view->setTouchEnabled(false);
}

}  // namespace qm

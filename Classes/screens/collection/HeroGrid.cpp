/*
 * Builds a grid whose cells each pair a base skeleton with an icon seen through a square window.
 * create comes first, then one addCell per hero, and showHero, setDimmed and addStars may only be
 * given the index of a cell that was already added. The icons hang in the container and not on
 * their bases, so placeIcons has to run again whenever the bases move.
 */
#include "screens/collection/HeroGrid.h"

#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr float kViewWidth = 2000;
constexpr Size kIconWindow{182, 182};
constexpr float kIconScale = 0.7f;
constexpr int kLargeHero = 39;
constexpr float kLargeHeroScale = 0.55f;
constexpr float kStarSpacing = 40;

constexpr int kIconZ = 3;
constexpr int kStarZ = 15;
constexpr int kOutTrack = 1;

}  // namespace

void HeroGrid::create(Node* layer, float viewHeight, float containerTop, int heroCount) {
    CardGrid::create(layer,
                     {.base = "ui_hero/hero-unit-base",
                      .baseSlot = "checker",
                      .view = {0, 0, kViewWidth, viewHeight},
                      .spareRows = 1,
                      .containerTop = containerTop},
                     heroCount);
}

void HeroGrid::addCell() {
    addBase();
    ColorLayer* square = ColorLayer::create(kBlack, kIconWindow);
    // Moves the 182-unit square by half its size, to -91, -91, so that its middle lies on the
    // window's origin, the point that placeIcons positions.
    square->setPosition(Vec2{} - kIconWindow.centre());
    ClippingNode* window = container()->add(ClippingNode::create(square), kIconZ);
    icons.emplace_back(window->add(Sprite::create(kPlaceholderIcon)));
}

void HeroGrid::showHero(int cell, const HeroSheet& hero) {
    bases[cell]->setAttachment("checker", "_images/ui/char-list-base-" + hero.colorWord());
    UI_Manager::setTexture(icons[cell], hero.heroIconPath());
    icons[cell]->setScale(hero.id == kLargeHero ? kLargeHeroScale : kIconScale);
}

void HeroGrid::setDimmed(int cell, bool dimmed) {
    const Color tint = dimmed ? kUnavailable : kWhite;
    bases[cell]->setColor(tint);
    icons[cell]->setColor(tint);
}

// An icon moves together with the square that cuts it, so that it stays whole while its cell slides.
void HeroGrid::placeIcons() {
    for (std::size_t cell = 0; cell < icons.size(); ++cell) {
        UI_Manager::moveWithAnimation(icons[cell]->parent(), bases[cell], "checker");
    }
}

void HeroGrid::addStars(int cell, int count, float height) {
    for (int star = 0; star < count; ++star) {
        // Centres the row on the base: three stars stand at -40, 0 and 40, two at -20 and 20. The
        // position is read once, so stars do not follow a base that moves later.
        const Vec2 place = bases[cell]->position() + Vec2{(star - (count - 1) / 2.0f) * kStarSpacing, height};
        stars.emplace_back(UI_Manager::loadSkeleton(container(), "ui_hero/hero-unit-star", place, kStarZ));
    }
}

void HeroGrid::removeStars() {
    // The container holds the stars as well, so clearing the list alone would leave them on
    // screen.
    for (Skeleton* star : stars) star->removeFromParent();
    stars.clear();
}

void HeroGrid::playOut() {
    CardGrid::playOut(kOutTrack);
    for (Skeleton* star : stars) star->play(kOutTrack, "out");
}

}  // namespace qm

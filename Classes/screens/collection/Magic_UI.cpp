/*
 * Lists the player's magic cards on a chessboard of cells and shows the details of the selected
 * one. init reads the holdings and sizes the grid, and update later builds the cells once the base
 * class says it is time. From then on the index of a holding is also the index of its base and its
 * selector, so the three lists must keep the same order. A tap selects a card when the finger
 * lifts, and holding it opens the full card.
 */
#include "screens/collection/Magic_UI.h"

#include <algorithm>

#include "battle/CardViews.h"
#include "core/Placeholders.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

constexpr int kTitleText = 90305;
constexpr int kDescriptionTextOffset = 10000;

constexpr LabelStyle kQuantity{.english = {Font::Black, 48, -10, {kDarkText, 5}}, .anchor = {0.5f, 0.3f}, .z = 5};
constexpr Color kNoneLeft{120, 120, 120};
constexpr LabelStyle kName{.english = {Font::Display, 80},
                           .chinese = {.font = Font::Chinese, .size = 72, .kerning = 5, .color = Color{45, 45, 45}},
                           .color = kDarkText,
                           .anchor = Anchor::Left};
constexpr LabelStyle kDescription{.english = {Font::Display, 60},
                                  .chinese = {.font = Font::ChineseBody, .size = 60, .color = Color{100, 100, 99}},
                                  .color = {119, 119, 119},
                                  .anchor = {0, 0.9f},
                                  .box = {550, 400}};

constexpr float kGridTop = 1200;
constexpr CardGrid::Looks kGrid{.base = "ui_magic/magic-unit-base",
                                .baseSlot = "_images/ui/char-list-base-checker",
                                .view = {0, 150, 2000, 1051},
                                .spareRows = 2,
                                .containerTop = kGridTop};
constexpr int kMostCardsWithoutScrolling = 25;

constexpr float kFirstStarX[] = {-352, -386, -421, -453, -472};  // For one to five stars.
constexpr float kStarSpacing = 70;
constexpr int kOpeningStarZ = 199;
constexpr int kStarZ = 1;

std::string descriptionOf(int magicId) {
    const int amount = cached(Document::MagicData)["list"].find("magicID", magicId)["affectedValue"].asInt();
    return fillPlaceholders(UI_Manager::getMagicDesTextByID(magicId + kDescriptionTextOffset), {amount});
}

}  // namespace

Magic_UI* Magic_UI::create() {
    return makeAndInit<Magic_UI>();
}

bool Magic_UI::init() {
    buildFrame({.board = "ui_magic/magic",
                .titleBar = {.skin = "magic", .textId = kTitleText, .backZ = 100, .backCaption = kBackCaption.atZ(100)},
                .cardHoldSeconds = 0.25f,
                .cardZ = 200});
    board->onEnd([this](int) {
        // Other animations of the board end here too, and only the end of the opening one turns
        // touches on.
        if (board->isPlaying("in")) touchEnabled = true;
    });
    setupServerData();
    createScrollView();
    return true;
}

void Magic_UI::onEnter() {
    CollectionScreen::onEnter();
    board->play(0, "in");
}

void Magic_UI::update(float dt) {
    updateFrame(dt);
    if (isTimeToBuild()) createContent();
    // Runs after createContent, so that icons and numbers created at kOffScreen reach their bones
    // in the same frame.
    updateTextPosition();
    // A drag cancels the hold before this frame's time is added to it, so scrolling the list does
    // not open a card.
    if (grid.view->isDragging()) cancelCardHold();
    advanceCardHold(dt);
}

void Magic_UI::setupServerData() {
    for (const JsonView record : cached(Document::PlayerMagic)["list"]) {
        holdings.push_back({record["cardID"].asInt(), record["qty"].asInt()});
    }
}

void Magic_UI::createScrollView() {
    // The larger of the two counts is taken because addHolding needs a base for each holding, even
    // if the player's list is longer than the magic data.
    const int cardCount = std::max<int>(cached(Document::MagicData)["list"].size(), std::ssize(holdings));
    grid.create(gridLayer, kGrid, cardCount);
    grid.view->setTouchEnabled(cardCount > kMostCardsWithoutScrolling);
}

void Magic_UI::createContent() {
    // The bases have to exist before the holdings are added, since each holding is placed on the
    // base with its own index.
    addCheckers();
    for (int cell = 0; const Holding& holding : holdings) addHolding(holding, grid.bases[cell++]);
    addDetails();
    // The details must exist before select fills them. With no holdings nothing is selected, and
    // the labels stay empty.
    if (!holdings.empty()) select(0, kOpeningStarZ);
    finishBuild();
}

// The number of columns is odd, so alternating cells make a chessboard.
void Magic_UI::addCheckers() {
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        grid.addBase()->setAttachment(
            kGrid.baseSlot, cell % 2 ? "_images/ui/char-list-base-checkerB" : "_images/ui/char-list-base-checkerA");
    }
}

void Magic_UI::addHolding(const Holding& holding, Skeleton* base) {
    Node* container = grid.container();
    Skeleton* selector = loadSkeleton(container, "ui_hero/hero-unit-selector", base->position(), 4);
    selector->slot("_images/ui/char-list-lock").a = 0;
    selector->play(1, "pointer-idle", true);
    selectors.emplace_back(selector);

    Sprite* icon = followers.add(loadImg(container, getMagicPath(holding.magicId), kOffScreen, 3), base, "checker");
    icon->setScale(0.8f);
    // An unlimited card gets the infinity picture in place of a number and returns before a label
    // is made, so it is never greyed.
    if (holding.quantity < 0) {
        followers.add(loadImg(container, "ui_magic/symbol-infinity.png", kOffScreen, 5), selector, "txt-number",
                      {0, 13});
        return;
    }
    Label* quantity = addLabel(container, "x" + std::to_string(holding.quantity), kQuantity);
    // The number follows the selector's bone but is a child of the container, so it stays visible
    // when select hides the selector.
    followers.add(quantity, selector, "txt-number");
    if (holding.quantity == 0) {
        quantity->setTextColor(kNoneLeft);
        icon->setColor(kUnavailable);
    }
}

void Magic_UI::addDetails() {
    detailIcon = followers.add(add(make<Sprite>()), board, "magic-item");
    detailIcon->setScale(1.5f);
    nameLabel = followers.add(addLabel(this, "", kName), board, "txt-itemName");
    descriptionLabel = followers.add(addLabel(this, "", kDescription), board, "txt-condition");
}

void Magic_UI::select(int cell, int starZ) {
    const int magicId = holdings[cell].magicId;
    for (Skeleton* selector : selectors) selector->setVisible(selector == selectors[cell]);
    setTexture(detailIcon, getMagicPath(magicId));
    nameLabel->setText(getMagicTextByID(magicId));
    descriptionLabel->setText(descriptionOf(magicId));
    // Caps the count at the five entries of kFirstStarX, which showStars indexes with count - 1. A
    // count of 0 is fine, as the loop there then does not run.
    showStars(std::min<int>(getMagicStarCount(magicId), std::ssize(kFirstStarX)), starZ);
}

void Magic_UI::showStars(int count, int z) {
    for (Skeleton* star : stars) star->removeFromParent();
    stars.clear();
    for (int index = 0; index < count; ++index) {
        // Each count has its own starting x, and the stars go right from it in steps of 70: three
        // stars stand at -421, -351 and -281 from the middle of the window.
        const Vec2 place = Director::winCentre() + Vec2{kFirstStarX[count - 1] + index * kStarSpacing, 0};
        stars.emplace_back(loadSkeleton(this, "ui_magic/magic-star", place, z))->bone("star").x = 0;
    }
}

void Magic_UI::magicCardAnimation() {
    openCard(createMagicCard(selectedMagicID));
}

bool Magic_UI::onTouchBegan(Vec2 point) {
    if (point.y > kGridTop) return false;
    // The limit is the number of holdings, not of cells, because the bare checkers after the last
    // card have no entry in holdings.
    if (const auto cell = grid.cellAt(point, std::ssize(holdings))) {
        playSound(kClickSound);
        // Remembers the card under the finger for magicCardAnimation. It may differ from the one
        // in the details, which change only when the touch ends.
        selectedMagicID = holdings[*cell].magicId;
        startCardHold();
    }
    return true;
}

void Magic_UI::onTouchEnded(Vec2 point) {
    // If the hold has opened the card view, lifting the same finger must not select a cell or
    // leave the screen.
    if (cardViewOpen()) return;
    if (titleBar.hitsBack(point)) {
        // Turned off before pressBack, so that a second tap does not press it again while the
        // screen closes.
        touchEnabled = false;
        pressBack();
    } else if (const auto cell = grid.cellAt(point, std::ssize(holdings))) {
        select(*cell, kStarZ);
    }
}

void Magic_UI::playContentOut() {
    board->play(kOutTrack, "out");
    grid.playOut(kOutTrack);
    for (Skeleton* selector : selectors) selector->play(kOutTrack, "out");
    for (Skeleton* star : stars) star->play(1, "out");
}

}  // namespace qm

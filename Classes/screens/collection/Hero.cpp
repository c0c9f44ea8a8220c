/*
 * Lists the heroes in a scrolling grid and shows the selected one in detail on the board. init
 * builds the frame, and update waits for the loading overlay's time before createContent reads the
 * cached documents and adds the cells. From then on heroes, the grid's cells and selectors share
 * one index, which the touch methods rely on. A tap selects a hero when the finger lifts, while
 * holding an owned hero opens its card through the base class.
 */
#include "screens/collection/Hero.h"

#include <cmath>

#include "battle/CardViews.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

constexpr int kTitleText = 90401;

constexpr HeroPanel::Looks kPanel{.skillPanelZ = 5,
                                  .emblemOffset = {0, 300},
                                  .emblemZ = 100,
                                  .portraitZ = 4,
                                  .nameDrop = 30,
                                  .descriptionLineHeight = 30};
constexpr LabelStyle kCondition{.english = {Font::Display, 60},
                                .chinese = {Font::ChineseBody, 42},
                                .anchor = Anchor::BottomLeft,
                                .box = {530, 250},
                                .z = 10};

constexpr SkeletonButton kLockBadge{"icon-lock", "_images/ui/char-list-lock2"};
constexpr const char* kConditionBacking = "_images/ui/magic-unlock-base";
constexpr const char* kPointer = "_images/ui/char-list-pointer";
constexpr const char* kLockMark = "_images/ui/char-list-lock";
constexpr const char* kLockedSound = "UI/Story Mode/stage_locked.m4a";

constexpr int kSelectorZ = 10;
constexpr float kGridTop = 1200;
constexpr float kLongestTap = 60;  // A touch that travels further up or down is a scroll.

}  // namespace

Hero* Hero::create() {
    return makeAndInit<Hero>();
}

bool Hero::init() {
    buildFrame({.board = "ui_hero/hero",
                .titleBar = {.skin = "hero", .textId = kTitleText, .titleZ = 2, .backZ = 5},
                .captionDelay = 0.2f,
                .cardHoldSeconds = 0.25f,
                .cardZ = 300});
    board->onEnd([this](int) { onBoardAnimationEnd(); });
    panel.build(this, board, kPanel);
    panel.hideAbilities();
    conditionLabel = followers.add(addLabel(this, "", kCondition), board, "txt-condition", {0, -200});
    return true;
}

void Hero::onEnter() {
    CollectionScreen::onEnter();
    board->play(0, "in");
    board->play(6, "char-in");
    panel.playIn();
}

void Hero::notify(PelkoComm* link) {
    if (link->getEventType() == EVENT_HERO_DATA) logAnswer(cached(Document::HeroData));
}

void Hero::update(float dt) {
    updateFrame(dt);
    if (isTimeToBuild()) createContent();
    updateTextPosition();
    // contentBuilt is tested first because createContent sets up the grid. The drag check comes
    // before the hold is advanced, so a scroll that has just begun cannot open a card in the same
    // frame.
    if (contentBuilt && grid.view->isDragging()) cancelCardHold();
    advanceCardHold(dt);
}

void Hero::updateTextPosition() {
    grid.placeIcons();
    panel.update();
    followers.update();
}

void Hero::onBoardAnimationEnd() {
    // Touches are allowed from the end of the entrance, but the base class's gate also refuses
    // them while the loading overlay is up.
    if (board->isPlaying("in")) touchEnabled = true;
    if (board->isPlaying("char-in")) board->play(4, "char-idle", true);
    if (board->isPlaying("char-out")) panel.hideFigure();
}

void Hero::setupServerData() {
    const JsonView records = cached(Document::PlayerHero)["list"];
    // The hit points are read for the top level, whatever the player holds: a top level of 5 would
    // make the key "hp_5".
    const std::string topHitPoints = "hp_" + std::to_string(kTopCardLevel);
    for (const JsonView entry : cached(Document::HeroData)["list"]) {
        // A hero without a player record is still listed. hasRecord then keeps onTouchBegan from
        // starting a hold on it, though a tap can select it.
        const JsonView record = records.find("cardID", entry["heroID"].asInt());
        heroes.push_back({.sheet = HeroSheet::read(entry, kTopCardLevel, entry[topHitPoints].asInt()),
                          .unlockTextId = entry["unlockBy"].asInt(),
                          .hasRecord = !record.isNull(),
                          .locked = record["unLockStats"].asBool(),
                          .quantity = record["qty"].asInt()});
    }
}

void Hero::createScrollView() {
    grid.create(gridLayer, kGridTop, kGridTop, std::ssize(heroes));
}

void Hero::createContent() {
    // The heroes must be read first, since the grid is created for their number and the cells are
    // added to that grid. finishBuild comes last, as it sets contentBuilt and so lets update use
    // the view.
    setupServerData();
    createScrollView();
    for (const Entry& hero : heroes) addCell(hero);
    if (!heroes.empty()) select(0);
    finishBuild();
}

void Hero::addCell(const Entry& hero) {
    // The number of selectors so far is the index of the new cell, so it has to be taken before
    // this selector is appended.
    const int cell = std::ssize(selectors);
    grid.addCell();
    grid.showHero(cell, hero.sheet);
    grid.setDimmed(cell, hero.isLacking());

    Skeleton* selector =
        loadSkeleton(grid.container(), "ui_hero/hero-unit-selector", grid.bases[cell]->position(), kSelectorZ);
    selector->slot(kLockMark).a = hero.locked ? 1 : 0;
    selector->play(2, "pointer-idle", true);
    selectors.emplace_back(selector);
    // The height of the stars comes from a bone of the selector, which therefore has to be loaded
    // first.
    grid.addStars(cell, hero.sheet.stars, selector->bone("txt-number").worldY);
}

void Hero::select(int cell) {
    // The pointer is shown on the chosen cell and hidden on the others, so no earlier selection
    // has to be remembered.
    for (Skeleton* selector : selectors) selector->slot(kPointer).a = selector == selectors[cell] ? 1 : 0;
    showDetails(heroes[cell]);
}

void Hero::showDetails(const Entry& hero) {
    // A lacking hero gets a tinted portrait and the text of its unlock condition in place of its
    // abilities. The lock badge follows locked alone.
    const bool lacking = hero.isLacking();
    panel.showFigure(hero.sheet);
    panel.portrait->setColor(lacking ? kUnavailable : kWhite);
    kLockBadge.setShown(board, hero.locked);
    board->slot(kConditionBacking).a = lacking ? 1 : 0;
    conditionLabel->setText(lacking ? getAnyText(hero.unlockTextId) : "");
    if (lacking) {
        panel.hideAbilities();
    } else {
        panel.showAbilities(hero.sheet);
    }
}

void Hero::characterCardAnimation() {
    // The card opens at the top level, not at the player's own.
    openCard(createHeroCard(selectedHeroID, kTopCardLevel));
}

bool Hero::onTouchBegan(Vec2 point) {
    touchBeganPoint = point;
    // A touch at a height of 1200 is still taken, one at 1201 is refused and starts neither a hold
    // nor a tap.
    if (point.y > kGridTop) return false;
    if (const auto cell = grid.cellAt(point, std::ssize(heroes)); cell && heroes[*cell].hasRecord) {
        const Entry& hero = heroes[*cell];
        if (hero.locked) playSound(kLockedSound);
        playSound(kClickSound);
        selectedHeroID = hero.sheet.id;
        selectedHeroQty = hero.quantity;
        // The hold is for owned heroes. For the others the touch is still accepted, so that its
        // end can select the cell.
        if (hero.isOwned()) startCardHold();
    }
    return true;
}

void Hero::onTouchEnded(Vec2 point) {
    // Only the height counts: a touch that began at 800 is a tap if it ends at 860 and a scroll at
    // 861. Sideways travel is ignored.
    if (std::abs(point.y - touchBeganPoint.y) > kLongestTap) return;
    if (kLockBadge.isHit(board, point)) board->play(3, "lock-bubble-onPress");
    if (titleBar.hitsBack(point)) {
        // Touches go off at once, so nothing else can be chosen while the button springs back and
        // the exit starts.
        touchEnabled = false;
        pressBack();
    } else if (const auto cell = grid.cellAt(point, std::ssize(heroes))) {
        select(*cell);
        if (heroes[*cell].locked) selectors[*cell]->play(0, "lock-list-onPress");
    }
}

// These animations run beside the title's "out", and it is the end of that one that returns to the
// hub, not theirs.
void Hero::playContentOut() {
    board->play(kOutTrack, "out");
    board->play(5, "char-out");
    panel.playOut();
    grid.playOut();
    for (Skeleton* selector : selectors) selector->play(1, "out");
}

}  // namespace qm

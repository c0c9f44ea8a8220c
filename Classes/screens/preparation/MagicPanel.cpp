/*
 * Lists the owned cards in parallel vectors, lays them on the first cells of a checkerboard, and
 * fills three slots that refer to cards by their index in those vectors. A drag runs through pick,
 * lift and dragTo, and ends in dropAt or putBack; only a lifted copy can fill a slot. Greying and
 * counts are worked out anew by showAvailability after a change to the slots or the lifted card.
 * storeChoice writes the choice to Settings, from which startingChoice takes it on the next build.
 */
#include "screens/preparation/MagicPanel.h"

#include <algorithm>

#include "core/Settings.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kHeadingText = 90801;
// Ownership is therefore tested as "not 0": a test for more than 0 would lose the unlimited cards.
constexpr int kUnlimited = -1;

constexpr int kColumns = 5;
constexpr int kRowsInView = 4;
constexpr int kSpareRows = 4;  // Seen only when the board is pulled past its end.
constexpr float kCellSide = 210;
constexpr float kBoardLift = 34;
// In a cell's own space, with the icon at its centre: -525 + 105 = -420 and -29 + 105 = 76. The
// offset of 525 is half the width of five columns.
constexpr Rect kCellBox{-525, -29, kCellSide, kCellSide};
constexpr Vec2 kIconInCell{-420, 76};
constexpr float kIconScale = 0.8f;
constexpr float kLiftedScale = 1.2f * kIconScale;
constexpr Vec2 kCountOnIcon{126, 48};
constexpr Color kTaken{125, 125, 125};

constexpr float kSlotSide = 358.4f;
constexpr float kSlotY = 98;
constexpr float kSlotScale = 1.4f;
constexpr float kStarY = 75;
constexpr float kStarSpacing = 60;
constexpr float kStarScale = 0.75f;

constexpr LabelStyle kHeading = displayStyle(90, 55, {52, 52, 52}).anchored(Anchor::Left).atZ(2);
constexpr LabelStyle kCount{.english = {Font::Black, 65, -12, {kDarkText, 5}}};

// Slots 0 to 2 are kept under magicChosen1 to magicChosen3. Other names would lose the choices
// already stored.
std::string choiceKey(int slot) {
    return "magicChosen" + std::to_string(slot + 1);
}

JsonView playerMagic() {
    return cached(Document::PlayerMagic)["list"];
}

// Rounds up to whole rows: 10 cards take 2 rows, 11 take 3, and none take 0.
int rowsFor(std::size_t cards) {
    return static_cast<int>((cards + kColumns - 1) / kColumns);
}

// Slot 1 is the middle one, so the three stand at -358.4, 0 and 358.4.
constexpr float slotX(int slot) {
    return static_cast<float>(slot - 1) * kSlotSide;
}

}  // namespace

void MagicPanel::build(Node* screen) {
    magicSkeleton = UI_Manager::loadSkeleton(screen, "ui_preparation/pvp1-bottom", Director::winCentre(), 2);
    magicSkeleton->setAttachment("checker", "");
    heading = addLabelOnBone(followers, magicSkeleton, "txt-chooseMagic2", kHeadingText, kHeading);
    // The order matters from here on: the board is sized by the cards, the icons need its cells,
    // and the counts depend on the filled slots.
    listCards();
    buildBoard();
    for (std::size_t index = 0; index < panelIds.size(); ++index) addIcon(index, panelCells[index]);
    fillSlots();
    showAvailability();
}

void MagicPanel::listCards() {
    for (const JsonView entry : playerMagic()) {
        const int id = entry["cardID"].asInt();
        const JsonView effects = cached(Document::MagicEffectData)["list"].find("magicID", id);
        // Skipped entries get no index, so a panel index is not a position in the player's list.
        // The vectors below must grow together to stay in step.
        if (entry["qty"].asInt() == 0 || effects.isNull()) continue;
        panelIds.push_back(id);
        panelCounts.push_back(entry["qty"].asInt());
        panelStars.push_back(UI_Manager::getMagicStarCount(id));
        ownedCounts.push_back(entry["qty"].asInt());
        panelPictures.push_back("ui_card/png_icon/icon-" + effects["skinName"].asString() + ".png");
    }
}

void MagicPanel::buildBoard() {
    // The last row lies under the back and OK buttons, so no card may be left there.
    const int rows = std::max({kRowsInView, rowsFor(playerMagic().size()), rowsFor(panelIds.size()) + 1});
    const float width = Director::winSize().width;
    // With 12 entries of which 7 are listed, rows is max(4, 3, 2 + 1) = 4 and the board stands
    // still; with 16 of 16 it is max(4, 4, 4 + 1) = 5 and the board scrolls.
    scrolls = rows > kRowsInView;

    magicScrollView = magicSkeleton->add(ScrollView::create({width, kRowsInView * kCellSide}));
    // The view is a child of the skeleton; the negated position takes it back to the screen's
    // origin.
    magicScrollView->setPosition(-magicSkeleton->position());
    magicScrollView->setDirection(ScrollView::Direction::Vertical);
    magicScrollView->setContentSize({width, rows * kCellSide});
    // Opens the board at its top row: with 5 rows the content is shifted by -210, which brings its
    // upper edge to that of the view.
    magicScrollView->setContentOffset({0, (kRowsInView - rows) * kCellSide});
    magicScrollView->setTouchEnabled(scrolls);

    // Row 1 is the highest. Rows past `rows` fall below the content's lower edge, and no card
    // reaches them. Cells are pushed row by row because card k is laid on cell k.
    for (int row = 1; row <= rows + kSpareRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const Vec2 position{column * kCellSide + magicSkeleton->x(), (rows - row) * kCellSide + kBoardLift};
            Skeleton* cell = UI_Manager::loadSkeleton(magicScrollView, "ui_preparation/magic-unit-base", position);
            if ((row + column) % 2 == 1) {
                cell->setAttachment("_images/ui/char-list-base-checker", "_images/ui/char-list-base-checkerB");
            }
            panelCells.push_back(cell);
        }
    }
}

void MagicPanel::addIcon(int index, Skeleton* cell) {
    Sprite* icon = panelIcons.emplace_back(UI_Manager::loadImg(cell, panelPictures[index], kIconInCell));
    icon->setScale(kIconScale);
    if (panelCounts[index] == kUnlimited) {
        panelCountNodes.emplace_back(UI_Manager::loadImg(icon, "fonts/symbol-infinity.png", kCountOnIcon));
    } else {
        // Left empty here; showAvailability writes the text.
        panelCountNodes.emplace_back(addLabel(icon, "", kCount, kCountOnIcon));
    }
}

// The stored cards where they are still owned, and unlimited cards in the other places.
std::vector<int> MagicPanel::startingChoice() {
    std::vector<int> candidates;
    for (const JsonView entry : playerMagic()) {
        if (entry["qty"].asInt() == kUnlimited) candidates.push_back(entry["cardID"].asInt());
    }
    // Zeros fill up a short list, so that each slot has an element to swap or overwrite.
    candidates.resize(std::max<std::size_t>(candidates.size(), kSlots));

    std::array<int, kSlots> stored;
    for (int slot = 0; slot < kSlots; ++slot) {
        stored[slot] = Settings::getInt(choiceKey(slot));
        const auto found = std::ranges::find(candidates, stored[slot]);
        // Moves a stored unlimited card to its own slot, so that it can't turn up twice. With 1,
        // 2, 3 unlimited and only card 1 stored, in the last slot, this gives 3, 2, 1; without the
        // swap it would end as 1, 2, 1.
        if (found != candidates.end()) std::swap(*found, candidates[slot]);
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        // A stored card that has run out is passed over, and the unlimited candidate keeps the
        // place.
        if (playerMagic().find("cardID", stored[slot])["qty"].asInt() != 0) candidates[slot] = stored[slot];
    }
    candidates.resize(kSlots);
    return candidates;
}

void MagicPanel::fillSlots() {
    for (int slot = 0; slot < kSlots; ++slot) {
        Sprite* sprite = magicSkeleton->add(make<Sprite>());
        sprite->setScale(kSlotScale);
        slotSprites[slot] = keepOnBone(followers, sprite, magicSkeleton, "root", {slotX(slot), kSlotY});
    }
    const std::vector<int> choice = startingChoice();
    // Slots are filled in panel order, not in the order of the choice: a choice of 7, 1, 3 on a
    // panel that lists 1, 3, 7 fills them as 1, 3, 7. When fewer are listed, the last slots stay
    // at kNoIndex.
    for (int index = 0, slot = 0; index < std::ssize(panelIds) && slot < kSlots; ++index) {
        if (std::ranges::count(choice, idOf(index)) > 0) putInSlot(slot++, index);
    }
}

void MagicPanel::putInSlot(int slot, int index) {
    slotPanelIndex[slot] = index;
    slotSprites[slot]->setImage(panelPictures[index]);

    std::vector<Ref<Skeleton>>& stars = slotStars[slot];
    // The skeleton holds the stars as children too, so clearing the vector alone would leave the
    // former card's stars on screen.
    for (Skeleton* star : stars) star->removeFromParent();
    stars.clear();
    const int count = panelStars[index];
    for (int i = 0; i < count; ++i) {
        // Centres the row on the slot: three stars stand at -60, 0 and 60 from it, two at -30 and
        // 30.
        const Vec2 position{slotX(slot) + kStarSpacing * (i - (count - 1) / 2.0f), kStarY};
        stars.push_back(UI_Manager::loadSkeleton(magicSkeleton, "ui_preparation/pvp1-magicStar", position, 3));
        stars.back()->setScale(kStarScale);
    }
}

// A card in a slot or under the finger is greyed, and counts one copy less.
void MagicPanel::showAvailability() {
    for (int index = 0; index < std::ssize(panelIds); ++index) {
        const bool taken = isInSlot(index) || (index == pickedIndex && isLifted());
        panelIcons[index]->setColor(taken ? kTaken : kWhite);
        panelCountNodes[index]->setColor(taken ? kTaken : kWhite);
        if (panelCounts[index] == kUnlimited) continue;
        // Always taken from ownedCounts, so repeated calls don't count down: 3 owned copies show
        // x2 while one is taken and x3 again afterwards.
        panelCounts[index] = ownedCounts[index] - (taken ? 1 : 0);
        // The cast holds because addIcon gives a picture only to unlimited cards, which have been
        // skipped above.
        static_cast<Label*>(panelCountNodes[index].get())->setText("x" + std::to_string(panelCounts[index]));
    }
}

void MagicPanel::update() {
    followers.update();
    fadeWithSlot(heading, magicSkeleton, "_images/ui/team-detail-base3");
    // The board follows the root bone sideways only; its y stays as buildBoard set it.
    magicScrollView->setX(magicSkeleton->bone("root").worldX - magicSkeleton->x());
}

void MagicPanel::playIn() {
    enterWith(magicSkeleton);
    playOnBoard("in");
}

void MagicPanel::playOut() {
    magicSkeleton->play(0, "out");
    playOnBoard("out");
}

void MagicPanel::playOnBoard(const char* animation) {
    // Cells and stars are skeletons of their own, which the panel's animation does not play for
    // them.
    for (Skeleton* cell : panelCells) cell->play(0, animation);
    for (const std::vector<Ref<Skeleton>>& stars : slotStars) {
        for (Skeleton* star : stars) star->play(0, animation);
    }
}

std::vector<int> MagicPanel::chosenIds() const {
    std::vector<int> ids;
    // Empty slots are left out, so there may be fewer than three ids.
    for (const int index : slotPanelIndex) {
        if (index != kNoIndex) ids.push_back(idOf(index));
    }
    return ids;
}

void MagicPanel::storeChoice() const {
    std::vector<int> ids = chosenIds();
    // Missing cards are stored as 0 at the end: an empty slot followed by cards 5 and 6 is kept as
    // 5, 6, 0.
    ids.resize(kSlots);
    for (int slot = 0; slot < kSlots; ++slot) Settings::setInt(choiceKey(slot), ids[slot]);
}

int MagicPanel::slotAt(Vec2 point) const {
    for (int slot = 0; slot < kSlots; ++slot) {
        const Vec2 centre = magicSkeleton->position() + slotSprites[slot]->position();
        if (boxAround(centre, {kSlotSide, kSlotSide}).contains(point)) return slot;
    }
    return kNoIndex;
}

int MagicPanel::cardInSlotAt(Vec2 point) const {
    const int slot = slotAt(point);
    // An empty slot and a point outside the slots both come out as kNoIndex.
    return slot == kNoIndex ? kNoIndex : slotPanelIndex[slot];
}

int MagicPanel::cardInCellAt(Vec2 point) const {
    if (magicScrollView->toLocal(point).y > magicScrollView->viewSize().height) return kNoIndex;  // Scrolled away.
    // Only cells that carry a card are tried; the bare ones behind them never answer.
    for (int index = 0; index < std::ssize(panelIds); ++index) {
        if (kCellBox.contains(panelCells[index]->toLocal(point))) return index;
    }
    return kNoIndex;
}

bool MagicPanel::isInSlot(int index) const {
    return std::ranges::count(slotPanelIndex, index) > 0;
}

void MagicPanel::pick(int index, Vec2 point) {
    pickedIndex = index;
    draggedCopy = UI_Manager::loadImg(magicSkeleton, panelPictures[index], magicSkeleton->toLocal(point), 4);
    draggedCopy->setScale(kLiftedScale);
    draggedCopy->setVisible(false);
}

void MagicPanel::lift() {
    // A hold on a card that is already in a slot comes here without a pick.
    if (!draggedCopy) return;
    draggedCopy->setVisible(true);
    showAvailability();
}

void MagicPanel::dragTo(Vec2 point) {
    if (!isLifted()) return;
    // Otherwise the board would scroll along under the dragged card.
    magicScrollView->setTouchEnabled(false);
    draggedCopy->setPosition(magicSkeleton->toLocal(point));
}

void MagicPanel::dropAt(Vec2 point) {
    const int slot = slotAt(point);
    // The slot's former card is simply replaced, and becomes available again in the update that
    // putBack makes.
    if (isLifted() && slot != kNoIndex) putInSlot(slot, pickedIndex);
    putBack();
}

void MagicPanel::putBack() {
    if (!draggedCopy) return;
    draggedCopy->removeFromParent();
    draggedCopy = nullptr;
    // Copy and index are cleared before showAvailability, so the card stays grey only if it has
    // landed in a slot.
    pickedIndex = kNoIndex;
    // Back to `scrolls` and not to true, as a board that fits its view must stay still.
    magicScrollView->setTouchEnabled(scrolls);
    showAvailability();
}

}  // namespace qm

// The team editor's row of five: picking a hero up, dropping and swapping, and switching between the teams.
#include <algorithm>
#include <span>
#include <utility>

#include "core/Placeholders.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "screens/collection/Team_UI.h"
#include "ui/TextIds.h"

namespace qm {
namespace {

constexpr int kFirstTeamNameText = 90601;

constexpr LabelStyle kTeamCaption{
    .english = {Font::Display, 90}, .chinese = {Font::Black, 60}, .color = kDarkText, .globalZ = 10};
constexpr LabelStyle kTeamWord{.english = {Font::Chinese, 55}, .color = kDarkText, .anchor = Anchor::Left, .z = 10};
constexpr Vec2 kTeamNameOffset{-30, 0};

// From the middle of the window.
constexpr float kSlotX[] = {-402, -206, 0, 206, 402};
constexpr float kRowLine = 616;
constexpr float kIconLift = 20;

// The box is measured from the window's middle, and the step is what a press adds to currentTeam.
struct Arrow {
    int step;
    Rect box;
    const char* face;
    const char* shadow;
    const char* glow;
};
constexpr Arrow kArrows[] = {
    {1, {506, 488, 76, 212}, "_images/ui/team-arrow2", "_images/ui/team-arrow_s2", "arrowR"},
    {-1, {-575, 488, 76, 212}, "_images/ui/team-arrow", "_images/ui/team-arrow_s", "arrowL"},
};

constexpr float kPickUpSeconds = 0.25f;
constexpr int kDragOpacity = 200;
constexpr const char* kDropSound = "UI/Team/ui_character_swiched.m4a";

// The team is the one arrived at, so currentTeam must already have changed. Going right, team 2 is
// reached from 1 with the first slide and team 3 from 2 with the second; going left, team 2 comes
// from 3 and team 1 from 2.
const char* slideTo(int team, int step) {
    if (step > 0) return team == 2 ? "team-toLeft1" : "team-toLeft2";
    return team == 2 ? "team-toRight1" : "team-toRight2";
}

}  // namespace

// The row.

void Team_UI::addTeamRow() {
    teamNameLabel = followers.add(addLabel(this, "", kTeamCaption), board, "txt-teamName", kTeamNameOffset);
    teamWordLabel = addLabel(this, "", kTeamWord);
    teamTotalLabel = followers.add(addLabel(this, "", kTeamCaption), board, "txt-teamName2");
    showTeamName();

    dragIcon = add(Sprite::create(HeroGrid::kPlaceholderIcon));
    dragIcon->setOpacity(kDragOpacity);
    dragIcon->setGlobalZ(kTopGlobalZ);
    dragIcon->setVisible(false);

    for (int slot = 0; slot < kSlots; ++slot) {
        // The icon has to be in the list before putInSlot, which finds it there by slot. Icons are
        // made for all three teams at once, so a switch only has to move the board.
        teamSlotIcons.emplace_back(loadSkeleton(this, "char/icon-char", Director::winCentre(), -1));
        putInSlot(slot, StoredTeams::heroAt(slot / kPlaces, slot % kPlaces));
    }
}

// An empty slot hides a hero's skin, because its drop zone is measured by the icon.
void Team_UI::putInSlot(int slot, int heroId) {
    Skeleton* icon = teamSlotIcons[slot];
    // An id without stars counts as no hero, and so does 0 for an empty slot. The id is kept in
    // teamChars either way.
    const bool isHero = getHeroStarCount(heroId) > 0;
    teamChars[slot] = heroId;
    icon->setSkin(isHero ? getHeroSkinIcon(heroId) : icon->skinNames().back());
    icon->setVisible(isHero);
}

// A Chinese name is a Latin letter and a word, each in its own font.
void Team_UI::showTeamName() {
    // The three names have consecutive text ids, 90601 to 90603, and currentTeam counts from 1.
    const std::string name = getTextByID(kFirstTeamNameText + currentTeam - 1);
    // In English the whole name goes to the first label and the word label stays empty.
    const std::size_t split = isChinese() ? firstCharacterBytes(name) : name.size();
    teamNameLabel->setText(name.substr(0, split));
    teamWordLabel->setText(name.substr(split));
}

void Team_UI::showTeamTotal() {
    int total = 0;
    for (int place = 0; place < kPlaces; ++place) {
        // Empty slots and heroes who are not in the owned list add nothing to the total.
        if (const auto cell = cellOf(teamChars[firstSlot() + place])) total += heroes[*cell].hitPoints;
    }
    teamTotalLabel->setText(getTextByID(TextId::HitPoints) + ":" + std::to_string(total));
}

void Team_UI::placeTeamRow() {
    for (int number = 1; Skeleton * icon : teamSlotIcons) {
        // Half the icon's height is taken off so that it hangs by its middle. An icon 200 high
        // gets 20 - 100 = -80.
        const float lift = kIconLift - icon->boundingBox().height / 2;
        // The bones are numbered through all the teams, char1 to char15, so team 2 begins at
        // char6.
        moveWithAnimation(icon, board, "char" + std::to_string(number++), 0, lift);
    }
    // The word begins where the letter ends. The followers must have moved the name label first,
    // as updatePosition does, or the word would trail a frame behind it.
    teamWordLabel->setPosition(teamNameLabel->boundingBox().right(), teamNameLabel->y());
}

bool Team_UI::isInTeam(int heroId) const {
    // Looks only at the five slots of the team shown, slots 5 to 9 for team 2. The same hero may
    // stand in another team as well.
    return std::ranges::count(std::span(teamChars).subspan(firstSlot(), kPlaces), heroId) > 0;
}

std::vector<int> Team_UI::slotsAt(Vec2 point) const {
    std::vector<int> slots;
    for (int slot = firstSlot(); slot < firstSlot() + kPlaces; ++slot) {
        if (teamSlotIcons[slot]->boundingBox().contains(point)) slots.push_back(slot);
    }
    return slots;
}

// Drag and drop.

void Team_UI::holdHeroAt(Vec2 point) {
    // A hero already in the team shown cannot be picked up from the list, which keeps a drop from
    // putting him there twice. The size test covers the time before dimTeam has made the marks.
    if (const auto cell = grid.cellAt(point, std::ssize(heroes));
        cell && *cell < std::ssize(inTeamMarks) && !inTeamMarks[*cell]) {
        holdHero(*cell, false, point);
    } else if (const auto slots = slotsAt(point); !slots.empty() && teamSlotIcons[slots.back()]->isVisible()) {
        holdHero(slots.back(), true, point);
    }
}

void Team_UI::advanceHeroHold(float dt) {
    // The clock runs only between the touch and the pick-up; a hold that was given up stops here.
    if (!isHolding || isDragging) return;
    holdTime += dt;
    if (holdTime < kPickUpSeconds) return;

    isDragging = true;
    setTexture(dragIcon, getHeroIcon(dragFromTeam ? teamChars[touchedIndex] : heroes[touchedIndex].id));
    // The picture appears where the finger went down, and the next move brings it under the
    // finger.
    dragIcon->setPosition(dragStartPoint);
    dragIcon->setVisible(true);
    playSound("UI/Team/ui_select_character_to_switch_with.m4a");
    // Otherwise the list could scroll under the dragged hero. endDrag restores it.
    grid.view->setTouchEnabled(false);
}

void Team_UI::holdHero(int index, bool fromTeam, Vec2 point) {
    isHolding = true;
    holdTime = 0;
    isDragging = false;
    dragFromTeam = fromTeam;
    touchedIndex = index;
    dragStartPoint = point;
    dropPending = false;
    movedWhileDragging = false;
}

// Ends every kind of touch, cancelled ones included, and is harmless when nothing was held. The
// drop must be tested before this, since the slot or cell it came from is forgotten here.
void Team_UI::endDrag() {
    isHolding = false;
    holdTime = 0;
    isDragging = false;
    dragFromTeam = false;
    touchedIndex = 0;
    dragStartPoint = {};
    dropPending = false;
    movedWhileDragging = false;
    dragIcon->setVisible(false);
    allowScrolling();
    // No arrow has a step of 0, so this puts out both.
    highlightArrow(0);
}

// A slot's drop zone is all that lies above its feet and left of its right edge, and the first zone wins. The slot
// that the hero comes from has none.
std::optional<int> Team_UI::dropSlot() const {
    // The slots' places are measured from the middle, so the board's position is taken off the
    // picture's.
    const Vec2 drop = dragIcon->position() - board->position();
    for (int place = 0; place < kPlaces; ++place) {
        const int slot = firstSlot() + place;
        if (dragFromTeam && slot == touchedIndex) continue;
        const Vec2 reach = teamSlotIcons[slot]->boundingBox().size().centre();
        // With icons 200 wide, a drop at x = -250 is past the first slot's limit of -302 but
        // within the second's of -106, and so goes to the second. Beyond 502 there is no slot.
        if (drop.y > kRowLine - reach.y && drop.x < kSlotX[place] + reach.x) return slot;
    }
    return std::nullopt;
}

void Team_UI::moveCollision() {
    // Taking the flag and clearing it in one step means that a release is tested once.
    if (!std::exchange(dropPending, false)) return;
    const auto slot = dropSlot();
    if (!slot) return;
    playSound(kDropSound);
    // Whoever stood in the slot is overwritten and leaves the team. The slot is filled before the
    // marks and the total are made again, since both read it.
    putInSlot(*slot, heroes[touchedIndex].id);
    teamChanged = true;
    dimTeam();
    showTeamTotal();
}

// Swaps two slots of the same team, or moves the hero if the target is empty. The same heroes
// remain in the team, so neither the marks nor the total need renewing.
void Team_UI::moveTeamCollision() {
    if (!std::exchange(dropPending, false)) return;
    const auto slot = dropSlot();
    if (!slot) return;
    playSound(kDropSound);
    // Kept before the first putInSlot overwrites it.
    const int displaced = teamChars[*slot];
    putInSlot(*slot, teamChars[touchedIndex]);
    putInSlot(touchedIndex, displaced);
    teamChanged = true;
}

// Switching teams.

int Team_UI::arrowAt(Vec2 point) const {
    for (const Arrow& arrow : kArrows) {
        if (arrow.box.contains(point - Director::winCentre())) return arrow.step;
    }
    return 0;
}

bool Team_UI::canSwitchBy(int step) const {
    // From team 1 a step of -1 would give 0 and is refused, as is a step of 1 from team 3.
    return currentTeam + step >= 1 && currentTeam + step <= StoredTeams::kTeams;
}

void Team_UI::showArrows() {
    for (const Arrow& arrow : kArrows) {
        const bool shown = canSwitchBy(arrow.step);
        // An arrow with no team beyond it turns transparent. Its box still exists, so the touch
        // handlers ask canSwitchBy as well.
        arrows->slot(arrow.face).a = arrows->slot(arrow.shadow).a = shown ? 1 : 0;
        arrows->setAttachment(arrow.glow, shown ? "_images/ui/team-arrow_s2" : "");
    }
}

void Team_UI::highlightArrow(int step) {
    for (const Arrow& arrow : kArrows) {
        arrows->setAttachment(arrow.face, arrow.step == step ? "_images/ui/team-arrow_on" : "_images/ui/team-arrow");
    }
}

void Team_UI::playArrowIdle() {
    arrows->play(3, ofCurrentTeam(kArrowIdles), true);
}

// The caller has checked the step with canSwitchBy. The team changes first, because the slide, the
// marks, the name, the total and the arrows all go by it.
void Team_UI::switchTeam(int step) {
    currentTeam += step;
    // Stays off until the slide's end reaches onBoardAnimationEnd, so a second switch cannot start
    // halfway through.
    touchEnabled = false;
    board->setToSetupPose();
    board->play(22, "char-swap");
    board->play(21, slideTo(currentTeam, step));
    playSound("UI/Team/ui_team_select_left_right.m4a");

    afterSort();
    showTeamName();
    showTeamTotal();
    showArrows();
    playArrowIdle();
    debugLog(step > 0 ? "right" : "left");
}

}  // namespace qm

// The team editor's frame: entering, the touches, OK and back.
#include "screens/collection/Team_UI.h"

#include <cmath>

#include "core/Settings.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "ui/FirstVisitOverlay.h"
#include "ui/ScrollBar.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

constexpr int kTitleText = 90202;
constexpr int kLeaveQuestionText = 90604;

constexpr HeroPanel::Looks kPanel{
    .skillPanelOffset = {0, -372}, .skillPanelZ = 1, .emblemZ = 1, .portraitZ = 10, .descriptionLineHeight = 35};
constexpr SkeletonButton kSortButton{"sort", "_images/ui/char-list-sort-base", Anchor::TopLeft, {412, 82}};
constexpr SkeletonButton kStayButton{kLeftButton.bone, kLeftButton.slot, Anchor::Centre, {320, 132}};
constexpr const char* kSlides[] = {"team-toLeft1", "team-toLeft2", "team-toRight1", "team-toRight2"};

constexpr Rect kFirstCell{-524, -392, 208, 208};
constexpr Rect kTeamRow{-534, 478, 1070, 275};

constexpr int kSortByStars = 3;
constexpr float kScrollBarX = 1300;

// A vertical step of the finger within one move that gives up holding the picture, and holding a hero.
constexpr float kCardHoldBreak = 50;
constexpr float kHeroHoldBreak = 30;

// A stored value outside 1 to last gives the fallback, so a stored sort of 0 or 5 becomes 3. Both
// choices are later used less one as table indexes and rely on this range.
int storedChoice(const char* key, int last, int fallback) {
    const int choice = Settings::getInt(key);
    return choice >= 1 && choice <= last ? choice : fallback;
}

}  // namespace

Team_UI* Team_UI::create() {
    return makeAndInit<Team_UI>();
}

bool Team_UI::init() {
    // Both choices are read before anything is built, because the sort labels, the arrows and the
    // entering animations are picked by them.
    sortType = storedChoice("sort", kSortTypes, kSortByStars);
    currentTeam = storedChoice("team", StoredTeams::kTeams, 1);
    debugLog("sorttype = %d", Settings::getInt("sort"));

    buildFrame({.board = "ui_team/team",
                .titleBar = {.skin = "team", .textId = kTitleText},
                .cardHoldSeconds = 0.5f,
                .cardZ = 100});
    okButton = CaptionedSkeleton::ok(this, 10, kOkCaption.colored(kDarkText).atGlobalZ(10));
    arrows = loadSkeleton(this, "ui_team/team-arrow", Director::winCentre());
    crown = loadSkeleton(this, "ui_team/team-crown", Director::winCentre(), 1);
    panel.build(this, board, kPanel);
    addSortLabels();
    showArrows();
    // The heroes come before the list, whose height is worked out from their number.
    setupServerData();
    createScrollView();

    board->onEnd([this](int) { onBoardAnimationEnd(); });
    // After OK the screen leaves when the press animation ends, not at the touch itself.
    okButton.skeleton->onEnd([this](int) {
        if (okButton.skeleton->isPlaying("onPress")) outAnimation();
    });
    arrows->onComplete([this](int) {
        if (arrows->isPlaying("in")) playArrowIdle();
    });
    tutorial = FirstVisitOverlay::addUnlessSeen(this, {.seenKey = "tutorial_team",
                                                       .notes = "ui_tutorial/tutor-team",
                                                       .holes = {kFirstCell, kTeamRow},
                                                       .dimZ = 11,
                                                       .notesZ = 12,
                                                       .hintZ = 12.1f,
                                                       .hintAt = {0, -924}});  // On the notes' strip.
    return true;
}

void Team_UI::onEnter() {
    CollectionScreen::onEnter();
    enterPending = true;
    board->play(0, ofCurrentTeam(kTeamIns));
    board->play(10, "char-in");
    for (Skeleton* part : {okButton.skeleton, arrows, crown}) part->play(0, "in");
    panel.playIn();
}

void Team_UI::update(float dt) {
    updateFrame(dt);
    if (enterPending && isTimeToBuild()) {
        enterPending = false;
        // The sort asked for by a tap waits here for the loading overlay, so the tap itself only
        // sets flags. The first build takes precedence and does its own sorting.
        enterFunction();
    } else if (!sortDone && sortRequested && isLoadingReady) {
        sortList();
        hideLoading();
    }
    advanceCardHold(dt);
    advanceHeroHold(dt);
    scrollBar->Refresh(kScrollBarX);
    updatePosition();
}

// The order matters. The team row fills teamChars, which the sort needs to dim the heroes already
// in the team, and the cells must exist before the sort puts heroes in them. Touches open last,
// because their handlers use the drag icon and the cells made here.
void Team_UI::enterFunction() {
    addTeamRow();
    for (std::size_t cell = 0; cell < heroes.size(); ++cell) grid.addCell();
    sortList();
    showTeamTotal();
    if (tutorial) tutorial->reveal();
    finishBuild();
    touchEnabled = true;
}

void Team_UI::updatePosition() {
    okButton.update();
    followers.update();
    panel.update();
    grid.placeIcons();
    // The row's labels are made by addTeamRow, so there is nothing to place before the content is
    // built.
    if (contentBuilt) placeTeamRow();
}

void Team_UI::onBoardAnimationEnd() {
    if (board->isPlaying("char-in")) board->play(11, "char-idle", true);
    if (board->isPlaying(ofCurrentTeam(kTeamOuts))) panel.hideFigure();
    for (const char* slide : kSlides) {
        // Gives back the touches that switchTeam took away. A new slide has to be listed in
        // kSlides, or the screen stays deaf after it.
        if (board->isPlaying(slide)) touchEnabled = true;
    }
}

bool Team_UI::onTouchBegan(Vec2 point) {
    // While the tutorial stands it takes the touch alone, and no hold or arrow begins beneath it.
    if (tutorial) {
        tutorial->tap();
        return false;
    }
    // No hold starts under the question; its answer is taken on release, in tap.
    if (isShowMsgBox()) return true;

    if (!heroes.empty() && panel.portrait->boundingBox().contains(point)) startCardHold();
    if (const int step = arrowAt(point)) {
        // Refused at either end of the row of teams, before the arrow lights up.
        if (!canSwitchBy(step)) return false;
        highlightArrow(step);
    }
    holdHeroAt(point);
    return true;
}

void Team_UI::onTouchMoved(Vec2 point, Vec2 step) {
    if (std::abs(step.y) > kCardHoldBreak) cancelCardHold();
    // A step of 40 gives up the hero but not the picture. Once a hero has been picked up this flag
    // no longer matters, as the drag runs on isDragging, so quick vertical moves do not drop him.
    if (std::abs(step.y) >= kHeroHoldBreak) isHolding = false;
    if (!isDragging) return;
    movedWhileDragging = true;
    dragIcon->setPosition(point);
}

void Team_UI::onTouchEnded(Vec2 point) {
    if (cardViewOpen()) return;
    // A release is tested once, where it happens, so that a hero let go beside the slots is not dropped by a later one.
    dropPending = isDragging;
    // Both handlers do nothing unless dropPending is set, so an ordinary tap passes through here
    // without touching the teams.
    if (dragFromTeam) {
        moveTeamCollision();
    } else {
        moveCollision();
    }
    // Read before endDrag clears it. A hero who was picked up but not moved still counts as a tap
    // and can show his details.
    const bool carriedHero = movedWhileDragging;
    endDrag();
    if (!carriedHero) tap(point);
}

void Team_UI::tap(Vec2 point) {
    // The question comes first, so that nothing beneath it reacts while it is open.
    if (isShowMsgBox()) {
        answerQuestion(point);
    } else if (titleBar.hitsBack(point)) {
        touchEnabled = false;
        pressBack();
        storeView();
    } else if (kOkButton.isHit(okButton.skeleton, point)) {
        pressOk();
    } else if (const int step = arrowAt(point)) {
        if (canSwitchBy(step)) switchTeam(step);
    } else if (const auto slots = slotsAt(point); !slots.empty()) {
        // Where slots overlap, a tap takes the first while a hold takes the last. A slot whose
        // hero is not in the list shows nothing.
        if (const auto cell = cellOf(teamChars[slots.front()])) showDetails(*cell);
    } else if (kSortButton.isHit(board, point)) {
        requestNextSort();
    } else if (const auto cell = grid.cellAt(point, std::ssize(heroes))) {
        playSound(kClickSound);
        showDetails(*cell);
    }
}

void Team_UI::pressOk() {
    touchEnabled = false;
    playSound(Sound::Ok);
    okButton.skeleton->play(1, "onPress");
    // All fifteen slots are written, not just the team shown. Slot 7 goes to team index 1, place
    // index 2, both counted from 0.
    for (int slot = 0; slot < kSlots; ++slot) StoredTeams::setHeroAt(slot / kPlaces, slot % kPlaces, teamChars[slot]);
    storeView();
}

// Back stores these two as well, so the chosen sort and team are kept even when the changes to the
// teams are not.
void Team_UI::storeView() const {
    Settings::setInt("sort", sortType);
    Settings::setInt("team", currentTeam);
}

void Team_UI::onBackPressed() {
    // teamChanged is set by any successful drop and is not cleared by dragging the hero back, so
    // the question can come up for teams that look the same as before.
    if (!teamChanged) return outAnimation();
    showConfirmMsgBox(this, getTextByID(kLeaveQuestionText));
    // The back button switched touches off; without this the question could not be answered.
    touchEnabled = true;
}

void Team_UI::answerQuestion(Vec2 point) {
    if (hitsMsgBox(kRightButton, point)) {
        playSound(Sound::Ok);
        hideMsgBox();
        // Leaves without writing the teams, which this screen does in pressOk, so the changes are
        // dropped.
        outAnimation();
    } else if (hitsMsgBox(kStayButton, point)) {
        playSound(Sound::Back);
        hideMsgBox();
    }
}

void Team_UI::playContentOut() {
    scrollBar->setHidden(false);
    for (Skeleton* star : detailStars) star->play(0, "out");
    for (Skeleton* part : {okButton.skeleton, arrows, crown}) part->play(kOutTrack, "out");
    board->play(kOutTrack, ofCurrentTeam(kTeamOuts));
    board->play(12, "char-out", true);
    panel.playOut();
    grid.playOut();
    for (Skeleton* icon : teamSlotIcons) icon->setVisible(false);
}

}  // namespace qm

/*
 * Asks the server for helpers and an opponent on every entry, and reports itself loaded once
 * `unanswered` is empty. A touch goes first to the lesson or an open card, then to buttons and
 * arrows, and otherwise starts a hold on a hero, a slot or a panel card. The hold is a running
 * action kept in holdAction: straying or letting go stops it, and if it runs out the card is shown
 * in full. `teams` and `magic` own the choices, which willLeave stores and goOn hands to the
 * second step.
 */
#include "screens/preparation/Preparation.h"

#include <algorithm>
#include <cmath>

#include "battle/CardViews.h"
#include "core/Navigator.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "screens/preparation/Preparation2.h"
#include "ui/FirstVisitOverlay.h"
#include "ui/ScreenBorder.h"
#include "ui/Sounds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// Sending, recognising and checking an answer all go by this table. notify finds the row by its
// event, so no two rows may share one.
struct Request {
    void (PelkoComm::*send)();
    EVENT_TYPE answer;
    Document document;
};
constexpr Request kRequests[] = {
    {&PelkoComm::getFriendHelpList, EVENT_FRIENDS_HELP_LIST, Document::FriendHelpList},
    {&PelkoComm::getOpponent, EVENT_GET_OPPONENT, Document::GetOpponent},
};

// It leaves one card of the panel and the middle slot undimmed, and says over the team that a tap ends it, clear of
// the buttons below.
const FirstVisitOverlay::Looks kLesson{.seenKey = "tutorial_preparation",
                                       .notes = "ui_tutorial/tutor-prep",
                                       .holes = {{100, -392, 208, 208}, {-199, -98, 384, 438}},
                                       .dimZ = 0.1f,
                                       .notesZ = 0.2f,
                                       .hintZ = 0.21f,
                                       .hintAt = {0, 504}};

constexpr int kButtonZ = 3;
constexpr int kCardZ = 4;

constexpr float kDetailsSeconds = 0.5f;
constexpr float kLiftSeconds = 0.25f;
// Counted from the lift: a panel card shows its details 0.25 + 0.75 = 1 second after the touch, a
// hero or slot card after 0.5.
constexpr float kLiftedDetailsSeconds = 0.75f;
constexpr float kSwipeStep = 30;

}  // namespace

Scene* Preparation::createScene(int storyId) {
    return sceneWith(create(storyId));
}

Preparation* Preparation::create(int storyId) {
    return makeAndInit<Preparation>(storyId);
}

bool Preparation::init() {
    buildBackdrop();
    magic.build(this);
    teams.build(this);
    buildControls(kButtonZ);
    lesson = FirstVisitOverlay::addUnlessSeen(this, kLesson);

    // A cancelled touch ends like a lifted finger, so neither the hold nor the dragged copy
    // outlives it.
    const auto ended = [this](const Touch& touch) { onTouchEnded(toLocal(touch.location)); };
    listenToTouches({.began = [this](const Touch& touch) { return onTouchBegan(toLocal(touch.location)); },
                     .moved = [this](const Touch& touch) { onTouchMoved(toLocal(touch.location), touch.delta()); },
                     .ended = ended,
                     .cancelled = ended});
    serverLink().addPelkoCommListener(this);
    scheduleUpdate();
    return true;
}

// Also runs when the second step is left by its back button.
void Preparation::onEnter() {
    PreparationStep::onEnter();
    // Both requests are made anew on each entry, and what was still due from the last one must not
    // be listed twice.
    unanswered.clear();
    for (const Request& request : kRequests) {
        // Noted before the request goes out, so the answer can be struck off however soon it
        // comes.
        unanswered.push_back(request.answer);
        (serverLink().*request.send)();
    }
}

void Preparation::update(float dt) {
    PreparationStep::update(dt);
    teams.update();
    magic.update();
}

void Preparation::playIn() {
    teams.playIn();
    magic.playIn();
}

void Preparation::playOut() {
    teams.playOut();
    magic.playOut();
}

void Preparation::didOpen() {
    if (lesson) lesson->reveal();
}

void Preparation::notify(PelkoComm* link) {
    if (!isRunning()) return;  // The second step lies on top, and the news is its own.
    const EVENT_TYPE event = link->getEventType();
    if (event == EVENT_BATCH_FAILED) return showConnectionFailure();

    const Request* request = std::ranges::find(kRequests, event, &Request::answer);
    if (request == std::end(kRequests)) return;
    // A failed answer stays in `unanswered`, which keeps the step unloaded and lets askAgain find
    // it.
    if (!cached(request->document).succeeded()) return showConnectionFailure();
    std::erase(unanswered, event);
    openGateIfLoaded();
}

void Preparation::askAgain() {
    for (const Request& request : kRequests) {
        // Still due but no longer under way. If the helpers have come and the opponent was
        // refused, only the opponent is asked for again, and a request that is still running is
        // not doubled.
        const bool wasRefused =
            std::ranges::count(unanswered, request.answer) > 0 && !serverLink().isPending(request.answer);
        if (wasRefused) (serverLink().*request.send)();
    }
}

// Back keeps the choice as OK does, even from under the connection-failed pop-up.
void Preparation::willLeave() {
    teams.storeChoice();
    magic.storeChoice();
}

void Preparation::goBack() {
    // Story id 0 stands for a battle outside the story, which has no stage list to go back to.
    if (storyId == 0) return navigator().showHome();
    UI_Manager::pauseSound(0);  // The stage list's ambience has played on, and is about to be started again.
    navigator().showStory();
}

void Preparation::goOn() {
    std::vector<int> heroIds;
    for (int place = 0; place < StoredTeams::kPlaces; ++place) heroIds.push_back(teams.heroAt(place));
    // Pushed and not swapped in, so that the second step can pop back to this one with its choices
    // as they were.
    Director::pushScene(Preparation2::createScene(storyId, heroIds, magic.chosenIds(), false, false));
}

// Only a hold claims the touch.
bool Preparation::onTouchBegan(Vec2 point) {
    if (!canTouch) return false;
    if (lesson) {
        lesson->tap();
        return false;
    }
    // With a card open, a tap anywhere only closes it.
    if (shownCard()) {
        hideCardDetails();
        return false;
    }
    if (serveCornerButtons(point)) return false;
    // 0 means that no arrow was hit; any other value is the step to turn by.
    if (const int step = teams.arrowAt(point)) {
        openGateAfter(teams.turn(step));
        return false;
    }
    return beginHold(point);
}

void Preparation::onTouchMoved(Vec2 point, Vec2 step) {
    // Once the card has been lifted, breaking the hold only calls off the details; the copy stays
    // and follows the finger.
    if (holdAction && breaksHold(point, step)) {
        stopAction(holdAction);
        holdAction = nullptr;
        if (pickArmed) magic.putBack();  // Too early for a drag: the panel is being scrolled.
    }
    magic.dragTo(point);
}

void Preparation::onTouchEnded(Vec2 point) {
    stopAction(holdAction);
    holdAction = nullptr;
    // After a hold on a hero or a slot, or one that has run out, there is no copy left and this
    // does nothing.
    magic.dropAt(point);
    pickArmed = false;
}

bool Preparation::beginHold(Vec2 point) {
    // All three are set on each touch, as breaksHold reads them later and must not meet values
    // from the last one. It tests them in the same order as here.
    pressedHero = teams.placeAt(point);
    pressedSlot = magic.cardInSlotAt(point);
    pressedCell = magic.cardInCellAt(point);
    if (pressedHero != kNoIndex) {
        holdForDetails(teams.heroAt(pressedHero));
    } else if (pressedSlot != kNoIndex) {
        // pressedSlot is a panel index despite its name, hence idOf.
        holdForDetails(magic.idOf(pressedSlot));
    } else if (pressedCell != kNoIndex) {
        holdPanelCard(pressedCell, point);
    } else {
        return false;
    }
    return true;
}

void Preparation::holdForDetails(int cardId) {
    playUnlessMuted(Sound::PickIcon);
    holdAction = after(kDetailsSeconds, [this, cardId] { finishHold(cardId); });
}

void Preparation::holdPanelCard(int index, Vec2 point) {
    // A card that is already in a slot can be held for its details but not dragged: without a
    // pick, the lift below has nothing to show.
    if (!magic.isInSlot(index)) {
        playUnlessMuted(Sound::PickIcon);
        magic.pick(index, point);
    }
    pickArmed = true;
    const auto lift = [this] {
        // From here on, movement drags the card instead of putting it back.
        pickArmed = false;
        magic.lift();
    };
    holdAction = runAction(act::sequence({act::delay(kLiftSeconds), act::call(lift), act::delay(kLiftedDetailsSeconds),
                                          act::call([this, index] { finishHold(magic.idOf(index)); })}));
}

bool Preparation::breaksHold(Vec2 point, Vec2 step) const {
    if (pressedHero != kNoIndex) return !teams.isOnIcon(pressedHero, point);
    if (pressedSlot != kNoIndex) return magic.cardInSlotAt(point) != pressedSlot;
    // The swipe is measured per move event: a step of (18, 12) adds up to 30 and breaks the hold,
    // while a slow drift does so only on leaving the cell.
    return std::abs(step.x) + std::abs(step.y) >= kSwipeStep || magic.cardInCellAt(point) != pressedCell;
}

// The gate is reopened by an action of its own, which lifting the finger does not stop.
void Preparation::finishHold(int cardId) {
    holdAction = nullptr;
    // The copy goes before the details come, so lifting the finger afterwards drops nothing into a
    // slot.
    magic.putBack();
    playUnlessMuted(Sound::Tick);
    openGateAfter(showCardDetails(cardId));
}

Card* Preparation::shownCard() const {
    if (heroCardView) return heroCardView;
    return magicCardView;
}

float Preparation::showCardDetails(int cardId) {
    if (isMagicId(cardId)) {
        magicCardView = createMagicCard(cardId);
    } else {
        heroCardView = createHeroCard(cardId, TeamCarousel::levelOf(cardId));
    }
    Card* cardView = shownCard();
    // Without a card there is no entrance to wait for, and the gate opens again at once.
    if (!cardView) return 0;
    presentCard(cardView, this, kCardZ);
    // Queued, so that it follows the entrance instead of cutting it off.
    cardView->cardSkeleton->queue(0, "still");
    return cardView->cardSkeleton->duration("in");
}

// Needs a card on show, which onTouchBegan checks before calling.
void Preparation::hideCardDetails() {
    Card* cardView = shownCard();
    const float length = cardView->cardSkeleton->play(0, "out");
    cardView->runAction(act::sequence({act::delay(length), act::removeSelf()}));
    // Let go of at once, while the card itself stays until its exit has played; shownCard would
    // otherwise still report it.
    if (heroCardView) {
        heroCardView = nullptr;
    } else {
        magicCardView = nullptr;
    }
    openGateAfter(length);
}

}  // namespace qm

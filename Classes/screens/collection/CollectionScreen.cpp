/*
 * Runs the frame that the list screens derived from it share, from the entrance to the return to
 * the hub. buildFrame stores the looks, hooks up the title bar's animations and puts up the
 * loading overlay, which finishBuild takes down once the derived class has listed its cards.
 * Touches pass one gate before they reach the derived class, and a hold is timed by
 * advanceCardHold, which has to be called on every frame. Leaving begins in outAnimation and ends
 * when the title has played "out".
 */
#include "screens/collection/CollectionScreen.h"

#include "battle/CardViews.h"
#include "engine/Director.h"
#include "ui/HomeState.h"

namespace qm {
namespace {

constexpr const char* kBoardSound = "UI/Team/ui_character_board_slide_in.m4a";
constexpr const char* kCardSound = "UI/Team/ui_character_sort_card_appear.m4a";
constexpr float kBoardSoundDelay = 0.1f;
constexpr float kTitleCaptionLead = 0.1f;  // The caption goes this long before its banner has left.
constexpr int kPressTrack = 1;

}  // namespace

void CollectionScreen::buildFrame(const Looks& looks) {
    looks_ = looks;
    addHubBackground(this);
    backing = loadSkeleton(this, "ui_hero/list-backing", Director::winCentre());
    gridLayer = add(Node::create());
    board = loadSkeleton(this, looks.board, Director::winCentre());
    titleBar.build(this, looks.titleBar);

    titleBar.back.skeleton->onEnd([this](int) {
        if (titleBar.back.skeleton->isPlaying("onPress")) onBackPressed();
    });
    titleBar.title.skeleton->onEnd([this](int) {
        if (titleBar.title.skeleton->isPlaying("out")) returnToHub();
    });
    listenThroughGate();
    showLoading();
    scheduleUpdate();
}

void CollectionScreen::onEnter() {
    MenuScreen::onEnter();
    titleBar.playIn();
    backing->play(0, "in");
}

void CollectionScreen::updateFrame(float dt) {
    HomeState::runMusicRule(dt);
    // labelsShown stays true once set, so the captions no longer depend on the time of track 0.
    if (board->timeOn(0) >= looks_.captionDelay) labelsShown = true;
    if (labelsShown) titleBar.update();
}

void CollectionScreen::finishBuild() {
    contentBuilt = true;
    after(kBoardSoundDelay, [] { playSound(kBoardSound); });
    hideLoading();
}

void CollectionScreen::listenThroughGate() {
    const auto began = [this](const Touch& touch) {
        // A refused touch gets no later move or end. The touch whose hold opens a card was
        // accepted before that, so its end still reaches onTouchEnded.
        if (!acceptsTouches()) return false;
        const Vec2 point = toLocal(touch.location);
        showTapEffect(this, point);
        if (!cardViewOpen()) return onTouchBegan(point);
        closeCard();
        return false;
    };
    const auto moved = [this](const Touch& touch) {
        if (acceptsTouches()) onTouchMoved(toLocal(touch.location), touch.delta());
    };
    const auto ended = [this](const Touch& touch) {
        // The hold is cancelled ahead of the gate. If touches were switched off in mid-hold, the
        // timer would otherwise run on and open a card with no finger down.
        cancelCardHold();
        if (acceptsTouches()) onTouchEnded(toLocal(touch.location));
    };
    const auto cancelled = [this](const Touch&) {
        cancelCardHold();
        onTouchCancelled();
    };
    listenToTouches({.began = began, .moved = moved, .ended = ended, .cancelled = cancelled});
}

void CollectionScreen::startCardHold() {
    cardHold = true;
}

void CollectionScreen::cancelCardHold() {
    cardHold = false;
    cardHoldTime = 0;
}

void CollectionScreen::advanceCardHold(float dt) {
    if (!cardHold) return;
    cardHoldTime += dt;
    if (cardHoldTime < looks_.cardHoldSeconds) return;
    // The hold ends before the card opens, so the next frame starts no second one. With a limit of
    // 0.25 and frames of 0.1, the third frame opens it.
    cancelCardHold();
    onCardHeld();
}

void CollectionScreen::openCard(Card* opened) {
    playSound(kCardSound);
    card = opened;
    presentCard(opened, this, looks_.cardZ);
}

void CollectionScreen::closeCard() {
    card->removeFromParent();
    card = nullptr;
    onCardClosed();
}

void CollectionScreen::pressBack() {
    titleBar.pressBack(kPressTrack);
}

void CollectionScreen::outAnimation() {
    // Later calls return here, so the exit plays once however often it is asked for.
    if (std::exchange(isLeaving, true)) return;
    touchEnabled = false;
    titleBar.playOut(kOutTrack);
    backing->play(kOutTrack, "out");
    playContentOut();
    // If "out" lasts 0.5 seconds, the caption is hidden after 0.4.
    after(titleBar.title.skeleton->duration("out") - kTitleCaptionLead,
          [this] { titleBar.title.caption->setVisible(false); });
}

}  // namespace qm

/*
 * Shows the tower once the story list is ready, and starts the stage whose ready button is tapped.
 * onEnter puts up the loading screen and sets buildPending; update waits for isLoadingReady,
 * builds the rows and greets the player, and also refreshes countdowns and positions each frame. A
 * tap is offered to the open pop-up, then the back button, then the rows. Starting a stage sends a
 * request, and its answer comes back through notify, which opens the preparation screen.
 */
#include "screens/story/Story.h"

#include <cmath>

#include "core/Navigator.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "net/PelkoComm.h"
#include "screens/story/Ambience.h"
#include "ui/HomeState.h"
#include "ui/Sounds.h"
#include "ui/TimeOfDay.h"

namespace qm {
namespace {

constexpr int kTitleText = 90203;
constexpr int kHourUnitText = 90005;
constexpr int kMinuteUnitText = 90006;

// A resting stage is ready this long after its remainder.
constexpr std::int64_t kRemainderLead = 28800;

constexpr Size kViewSize{1536, 2048};
constexpr float kHeadroom = 150;
constexpr int kLastStageAtBottom = 19;  // Later ones are shown with the top of the tower.
constexpr float kTopOffset = -11000;
constexpr float kLowerSmokeY = 690;
constexpr float kDragStep = 50;
constexpr int kIdleVariants = 3;

constexpr float kListMoveSeconds = 0.5f;
constexpr float kTitleCaptionLead = 0.1f;

// Adds 1 or 2 and wraps at 3, so the result is never the variant passed in: after 1 comes 2 or 0.
int idleVariantOtherThan(int variant) {
    return (variant + 1 + Random::below(kIdleVariants - 1)) % kIdleVariants;
}

}  // namespace

Story* Story::create() {
    return makeAndInit<Story>();
}

bool Story::init() {
    schedule("fadeOutMusic", 0, fadeOutMusic);
    hourUnitText = getTextByID(kHourUnitText);
    minuteUnitText = getTextByID(kMinuteUnitText);
    addHubBackground(this);
    if (const auto time = timeOfDayShownBy(HomeState::bgTextureName)) playAmbience(ambienceOf(*time));
    buildTitleBar();
    buildRewardPopUp();
    listenToTouches({.began = [this](const Touch& touch) { return onTouchBegan(toLocal(touch.location)); },
                     .moved = [this](const Touch& touch) { onTouchMoved(touch.delta()); },
                     .ended = [this](const Touch& touch) { onTouchEnded(toLocal(touch.location)); }});
    scheduleUpdate();
    return true;
}

void Story::buildTitleBar() {
    titleBar.build(this, {.skin = "story", .textId = kTitleText, .titleZ = 20});
    // Leaving is a chain of animation ends: the button's "onPress" starts the "out", and the end
    // of the title's "out" returns to the hub. Taps wait for the button's "in".
    titleBar.back.skeleton->onEnd([this](int) {
        if (titleBar.back.skeleton->isPlaying("in")) touchReady = true;
        if (titleBar.back.skeleton->isPlaying("onPress")) outAnimation();
    });
    titleBar.title.skeleton->onEnd([this](int) {
        if (!titleBar.title.skeleton->isPlaying("out")) return;
        HomeState::isPlayBgm = true;
        pauseSound(0);
        returnToHub();
    });
}

void Story::onEnter() {
    MenuScreen::onEnter();
    titleBar.playIn();
    showLoading();
    buildPending = true;
}

void Story::update(float) {
    if (buildPending && isLoadingReady) {
        buildPending = false;
        setupServerData();
        greet();
    }
    updateCountdowns();
    updatePosition();
}

// remainders and rows run in step by index. A remainder of 0 or less means the stage isn't
// resting, and its row is left alone.
void Story::updateCountdowns() {
    for (int index = 0; const std::int64_t remainder : remainders) {
        if (remainder > 0) {
            rows[index].setTimeLeft(getRemainderStr(remainder, index, "hour"),
                                    getRemainderStr(remainder, index, "minute"));
        }
        ++index;
    }
}

std::string Story::getRemainderStr(std::int64_t remainder, int stageIndex, std::string_view unit) {
    // With a remainder that lies 21540 seconds back, 28800 - 21540 = 7260 seconds are left, shown
    // as 2 hours and 1 minute.
    const std::int64_t secondsLeft = remainder - Clock::epochSeconds() + kRemainderLead;
    // The texts made below can then be zero or negative, but endRest has hidden their labels.
    if (secondsLeft <= 0) rows[stageIndex].endRest();
    if (unit == "hour") return std::to_string(secondsLeft / 3600);
    if (unit == "minute") return std::to_string(secondsLeft / 60 % 60);
    return {};
}

void Story::updatePosition() {
    titleBar.update();
    rewardFollowers.update();
    // Until setupServerData has run there are no rows and no smoke to move.
    if (!listLayer) return;
    for (StageRow& row : rows) row.update();
    // The smoke drifts between the tower and its labels, and stays put while they scroll.
    upperSmoke->setY(Director::winCentre().y - listLayer->y());
    // The smoke is a child of the list, so the list's offset is taken off again: with the list at
    // -588 it sits at 690 + 588 = 1278 there, which is 690 on the screen.
    lowerSmoke->setY(kLowerSmokeY - listLayer->y());
}

void Story::outAnimation() {
    titleBar.playOut();
    after(titleBar.title.skeleton->duration("out") - kTitleCaptionLead,
          [this] { titleBar.title.caption->setVisible(false); });
}

void Story::setupServerData() {
    listLayer = Layer::create();
    const JsonView storyList = cached(Document::StoryList);
    int lastIdleVariant = 0;
    for (int index = 0; const JsonView stage : storyList["stories"]) {
        debugLog("story mode value %s", stage.value().toStyledString().c_str());
        lastIdleVariant = idleVariantOtherThan(lastIdleVariant);
        remainders.push_back(storyList["remainder"][index].asInt64());
        rows.emplace_back(listLayer, index, stage, remainders.back() > 0, lastIdleVariant,
                          StageRow::CountdownUnits{hourUnitText, minuteUnitText});
        ++index;
        // Taken after the increment, so it is a stage number counted from 1. Later rows overwrite
        // it, which leaves the highest row without a lock.
        if (!rows.back().showsLock()) scrollIndex = index;
    }
    createScrollView();
    hideLoading();
}

// Needs the finished rows for the height of the content: 22 rows give 22 * 588 + 150 = 13086.
void Story::createScrollView() {
    scrollView = add(ScrollView::create(kViewSize, listLayer));
    scrollView->setContentSize({kViewSize.width, rows.size() * StageRow::kHeight + kHeadroom});
    scrollView->setDirection(ScrollView::Direction::Vertical);
    scrollView->setBounces(false);
    for (Ref<Skeleton>* smoke : {&upperSmoke, &lowerSmoke}) {
        *smoke = loadSkeleton(listLayer, "ui_story/effect_story_smoke", Director::winCentre(), 2);
        (*smoke)->play(0, "effect_smoke", true);
    }
}

// A stage's reward is shown once, and the list waits for it.
void Story::greet() {
    const JsonView lastBattle = cached(Document::FinishGame);
    if (!hasReward(lastBattle)) {
        moveToHighestOpenStage();
    } else if (lastBattle["storyID"].asInt() >= 1) {
        showRewardPopUp(lastBattle);
        serverLink().setFinishGameValue({});
    }
}

float Story::moveToHighestOpenStage() {
    // The list moves down as the number grows: stage 1 gives 0, stage 5 gives 588 * -4 = -2352.
    // From stage 20 on the fixed top offset is used.
    const float offset = scrollIndex > kLastStageAtBottom ? kTopOffset : StageRow::kHeight * (1 - scrollIndex);
    scrollView->scrollTo({0, offset}, kListMoveSeconds);
    return kListMoveSeconds;
}

bool Story::onTouchBegan(Vec2 point) {
    if (!touchReady || isShowLoading()) return false;
    showTapEffect(this, point);
    dragged = false;
    return true;
}

// A slow drag carries the button along under the finger, and is no tap either.
void Story::onTouchMoved(Vec2 step) {
    if (dimLayer->isVisible()) return;
    // The step is that of one move event and not the whole way, so a slow drag is caught by the
    // scroll view's own state.
    if (std::abs(step.y) >= kDragStep || (scrollView && scrollView->isDragging())) dragged = true;
}

void Story::onTouchEnded(Vec2 point) {
    if (!touchReady || dragged || isShowLoading() || getInstance()->isShowFailed()) return;
    if (dimLayer->isVisible()) {
        if (kCentreButton.closesOn(rewardPopUp, point)) hideRewardPopUp();
    } else if (serveBack(point)) {
        return;
    } else if (listLayer) {
        // The rows test points in the list's space, so the scroll offset is taken off first.
        touchStages(point - listLayer->position());
    }
}

// The reward pop-up's shade covers the button.
bool Story::isOnBack(Vec2 point) const {
    return touchReady && !dimLayer->isVisible() && titleBar.hitsBack(point);
}

// The title's "out" then leads to the hub, after the button has sprung back.
void Story::goBack() {
    touchReady = false;
    titleBar.pressBack();
}

void Story::touchStages(Vec2 point) {
    for (int number = 1; StageRow & row : rows) {
        if (row.hitsReadyButton(point)) {
            row.pressReadyButton();
            return startStage(number);
        }
        if (row.hitsLock(point)) return row.toggleConditions();
        ++number;
    }
}

void Story::startStage(int stageNumber) {
    scrollView->setTouchEnabled(false);
    playSound(Sound::SendToAll);
    showLoading();
    // Set before the request goes out, since notify ignores the answer while this is 0.
    chosenStage = stageNumber;
    serverLink().start_story(stageNumber);
}

bool Story::awaitsAnswer() const {
    return serverLink().isPending(EVENT_START_STORY);
}

void Story::notify(PelkoComm* link) {
    if (link->getEventType() == EVENT_BATCH_FAILED) return showConnectionFailure();
    if (link->getEventType() != EVENT_START_STORY || chosenStage == 0) return;

    // The list and the loading screen are released before the answer is judged, so a refused start
    // leaves the player on a tower that can be used again.
    scrollView->setTouchEnabled(true);
    hideLoading();
    if (!cached(Document::StartStory).succeeded()) return;
    resumeServerLink();
    navigator().showPreparation(chosenStage);
}

}  // namespace qm

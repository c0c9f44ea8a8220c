// Building the hub, its entrance and its frame.
#include "screens/hub/Home.h"

#include "core/Settings.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "net/FacebookInterface_android.h"
#include "net/PelkoComm.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

constexpr int kHourText = 90005;
constexpr int kMinuteText = 90006;

constexpr Face kChineseModeFace{Font::Chinese, 96, -10, {kWhite, 3}, 105};
constexpr LabelStyle kKeyTimer{.english = {Font::Black, 36}, .color = {180, 180, 180}, .z = 3, .hidden = true};

constexpr float kExpBarOffset = -328;
constexpr float kExpBarScale = 0.8f;
// Seconds into an entrance animation. Before this moment the bones that carry the labels are not
// yet relied on.
constexpr float kLabelsAppearAfter = 0.1f;

constexpr const char* kMusicFade = "musicFade";

// A login that finished while no screen was listening has left its flag behind, but perhaps no valid token.
void renewSocialLogin() {
    if (!Settings::getFlag("isLoginFacebook")) return;
    FacebookInterface_android::FacebookLogout();
    FacebookInterface_android::FacebookLogin(false);
}

}  // namespace

Home* Home::create() {
    return makeAndInit<Home>();
}

Home::Home() : HubView({.particles = 1, .home = 2, .exp = 2, .topBarLabels = 3, .modeLabels = 5, .profileFrame = 9}) {}

// Some steps depend on earlier ones: checkQuestDay fills dailyQuestData, from which buildMenu
// makes the quest rows, and the followers need the skeletons whose bones they ride on. The labels
// and skeletons that update touches in each frame must exist before scheduleUpdate.
bool Home::init() {
    hourText = getTextByID(kHourText);
    minuteText = getTextByID(kMinuteText);
    // The time of day moves on ten minutes after this one. The difference wraps at the hour: a hub
    // built at minute 55 changes at minute 5, as (5 - 55 + 60) % 60 is 10.
    backgroundMinute = getNowMinute();
    // Start of the running key refill in epoch seconds. With 600 of the 1800 seconds gone, the
    // timer reads "20:00".
    lastKeyTime = player()["lastKeyTime"].asInt64();
    startMusic();
    renewSocialLogin();

    visitors.build(this);
    buildVillage(this, false);
    buildCurtain();
    buildEvents();
    buildTopBar(this);
    levelLabel->setText(levelText());
    keyTimerLabel = followers.add(addLabel(this, "", kKeyTimer), homeSkeleton, "ken_timer");
    buildBadges();
    buildExpBar(this, kExpBarOffset, hub::makeStencil({540, 52}, Anchor::BottomRight, kOffScreen));
    followers.add(expStencil.get(), profileFrameSkeleton, "profile", {65.6f, 0});
    fillExpBar(expSkeleton, kExpBarScale);
    buildModeLabels(this, kChineseModeFace);
    checkQuestDay();
    buildMenu();
    // Without hero data the figures wait for a later answer or for the menu to open.
    if (!cached(Document::HeroData).isNull()) updatePlayerData(false);

    // The callback runs at the end of other animations too, such as the exit, so it checks for the
    // entrance.
    homeSkeleton->onEnd([this](int) {
        if (homeSkeleton->isPlaying(hub::kTransitionIn)) finishEntrance();
    });
    listenToTouches({.began = [this](const Touch& touch) { return onTouchBegan(toLocal(touch.location)); },
                     .ended = [this](const Touch& touch) { onTouchEnded(toLocal(touch.location)); }});
    serverLink().getMailCount();
    serverLink().getNpcPrize();
    scheduleUpdate();
    return true;
}

// The exchange reads and sets the flag in one step, so the opening theme is not started again
// while isPlayOnce stays set. The fade is a separate matter with a flag of its own.
void Home::startMusic() {
    if (!std::exchange(isPlayOnce, true)) playBGM(hub::kOpeningTheme, false);
    // When the music is muted, isPlayBgm stays set and the fade-in remains due.
    if (!isPlayBgm || Settings::getFlag("mutebgm")) return;
    isPlayBgm = false;
    schedule(kMusicFade, 0, [this](float) {
        // The mute flag is read again at each step, so muting during the fade ends it.
        if (getBGMVolume() >= 1 || Settings::getFlag("mutebgm")) return unschedule(kMusicFade);
        fadeInMusic();
    });
}

// The still picture covers the hub until the first update removes it. The curtain is loaded only
// on request, so loadingSkeleton may stay null and finishRefresh tests it before use.
void Home::buildCurtain() {
    loadingSprite = loadImg(this, "cover/loading.png", Director::winCentre(), 1);
    if (!isShowLoading2) return;
    loadingSkeleton = loadSkeleton(this, "cover/loading", Director::winCentre(), kTopLocalZ);
    loadingSkeleton->play(2, hub::kCurtainOut);
    loadingSkeleton->onEnd([this](int) {
        if (loadingSkeleton->isPlaying(hub::kCurtainOut)) isShowLoading2 = false;
    });
}

void Home::buildEvents() {
    eventSkeleton = loadSkeleton(this, "ui_home/event", Director::winCentre(), 1);
    eventSkeleton->play(1, "got_item", true);
    hub::showLocalized(eventSkeleton, "event_skin", {"_images/ui/event", "_images/ui/event_tc"});
    // The ranking button below depends on the sort key that build reads, so the banner must be
    // built first.
    banner.build(this);
    hub::kRankingButton.setShown(homeSkeleton, banner.isRankingRunning());
}

void Home::buildBadges() {
    homeSkeleton->slot(hub::kMailCircleSlot).a = 0;
    storyNoticeSkeleton = addBadge({0, 0}, 6, storyCountLabel, 7);
    storyCountLabel->setText(std::to_string(player()["storyCount"].asInt()));
    currencyNoticeSkeleton = addBadge({-124, 187}, 9, currencyNoticeLabel, 9);
    mailNoticeSkeleton = addBadge({-459, 977}, 10, mailCountLabel, 11);
    Bone& circle = mailNoticeSkeleton->bone("notice_circle2");
    circle.x = circle.y = 0;
}

// Hands the number back through label, already riding on the badge's bone. The skeleton starts
// hidden, and showBadge later switches the two together.
Skeleton* Home::addBadge(Vec2 offset, int z, Ref<Label>& label, int labelZ) {
    Skeleton* base = loadSkeleton(this, "ui_home/notice_base", Director::winCentre() + offset, z);
    base->setVisible(false);
    label = followers.add(addLabel(this, "", hub::figures(77, Anchor::Centre, labelZ)), base, "notice_num2");
    return base;
}

// The number is a child of the hub and not of the badge, so hiding the skeleton alone would leave
// it standing.
void Home::showBadge(Skeleton* badge, Label* label, bool visible) {
    badge->setVisible(visible);
    label->setVisible(visible);
}

void Home::onEnter() {
    MenuScreen::onEnter();
    const float entrance = playOnFrontage(hub::kTransitionIn);
    // Must follow playOnFrontage, which starts the entrance. A time scale of 0 holds these parts
    // until releaseEntrance sets it to 1 in the first update.
    for (Skeleton* part : {homeSkeleton, profileFrameSkeleton, expSkeleton}) part->setTimeScale(0, 0);
    // The timer opens the gate even if the end of the animation is not reported; finishEntrance
    // opens it as well.
    after(entrance, [] { canTouch = true; });
    renewSocialLogin();
    addFirstVisitOverlay(entrance);
}

void Home::addFirstVisitOverlay(float delay) {
    // The hint stands in the open village, clear of the buttons and captions that the notes explain.
    tutorial = FirstVisitOverlay::addUnlessSeen(this, {.seenKey = "tutorial_home",
                                                       .notes = "ui_tutorial/tutor-home",
                                                       .dimZ = 20.9f,
                                                       .notesZ = 21,
                                                       .hintZ = 21.1f,
                                                       .hintAt = {0, 0}});
    if (!tutorial) return;
    tutorialSkeleton = tutorial->notesSkeleton();
    tutorialLabel = tutorial->hintLabel();
    tutorial->reveal(delay);
}

// The entrance is held at its first pose until the hub has had a frame.
void Home::releaseEntrance() {
    banner.playIn();
    for (Skeleton* part : {homeSkeleton, profileFrameSkeleton, expSkeleton}) part->setTimeScale(0, 1);
    loadingSprite->removeFromParent();
    // Being null is what tells update that the entrance has been released, so this happens once.
    loadingSprite = nullptr;
}

// Setting isEntranceDone also lets the mail badge appear and lets late answers refresh the
// currency badge.
void Home::finishEntrance() {
    isEntranceDone = true;
    updateCurrencyBadge();
    createHomeProfile();
    canTouch = true;
    showBadge(storyNoticeSkeleton, storyCountLabel, player()["storyCount"].asInt() > 0);
    visitors.arrive();
}

void Home::update(float dt) {
    // More than a text: getRemainderStr also starts the next quest day and asks for its quests
    // once the old day is over.
    dailyCountdownLabel->setText(getRemainderStr());
    updateMusic(dt);
    updateBackground();
    updateBonePosition();
    visitors.update();
    updateProfile();
    sendPendingLink();
    // Comes after updateBonePosition, so the labels are already on their bones when the loading
    // picture goes.
    if (loadingSprite) releaseEntrance();
    updateMailBadges();
}

void Home::updateMusic(float dt) {
    bgmTimer += dt;
    if (bgmTimer < kOpeningSeconds || alreadyPlayBGM) return;
    canPlayBGM = true;
    startMainTheme();
    applyMusicSwitch();
}

void Home::updateBonePosition() {
    // Has to run even while the label is hidden, because getRecoverKeyTimer also starts the refill
    // when the time left reaches 0.
    keyTimerLabel->setText(getRecoverKeyTimer());
    followers.update();
    frontLabels.update();
    menuLabels.update();
    questBoard.placeOnBones();

    // Once the entrance is over the labels stand, even where its animation was too short to reach their moment.
    if (isEntranceDone || homeSkeleton->timeOn(0) >= kLabelsAppearAfter) frontLabels.setVisible(true);
    // Must follow the lines above, which may just have changed what is visible. With one key or
    // more the timer is hidden.
    keyTimerLabel->setVisible(keyLabel->isVisible() && player()["key"].asInt() == 0);
    if (menuSkeleton->timeOn(0) >= kLabelsAppearAfter) setMenuTextVisible(true);
}

// Shows the mail count in one place at a time. With 3 mails it stands on the hub's badge while the
// menu is hidden and in the menu while that is visible; with 0 it stands in neither. The slot's
// alpha takes the bool as 0 or 1.
void Home::updateMailBadges() {
    const int mails = serverLink().getMailCountValue();
    const bool inMenu = mails >= 1 && menuSkeleton->isVisible();
    mailCountLabel->setText(std::to_string(mails));
    showBadge(mailNoticeSkeleton, mailCountLabel, mails >= 1 && !inMenu && isEntranceDone);
    menuMailCountLabel->setText(std::to_string(mails));
    menuMailCountLabel->setVisible(inMenu);
    menuSkeleton->slot("_images/ui/notice_circle4").a = inMenu;
}

void Home::outAnimation() {
    showBadge(storyNoticeSkeleton, storyCountLabel, false);
    homeSkeleton->play(1, hub::kTransitionOut);
    banner.playOut();
    for (Skeleton* part : {eventSkeleton, profileFrameSkeleton, expSkeleton}) part->play(0, hub::kTransitionOut);
    // A hidden menu has no exit to play, so its three parts are left alone.
    if (menuSkeleton->isVisible()) {
        for (Skeleton* part : {menuSkeleton, menuProfileFrameSkeleton, menuExpSkeleton}) {
            part->play(1, hub::kTransitionOut);
        }
    }
    canTouch = false;
}

void Home::newsCallBack(Object*) {
    debugLog("news");
}

}  // namespace qm

// The three pop-ups that all screens share: connection failed, hero at its top level, and player level up.
#include <span>

#include "core/Settings.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr SkeletonButton kRetryButton{"btn-retry", "_images/ui/btn-green"};
constexpr const char* kFailurePanel = "panel";  // Under the texts and Retry; the shade around it covers the screen.
constexpr LabelStyle kFailureTitle{
    .english = {Font::Display, 80}, .chinese = {Font::Chinese, 60, 5}, .globalZ = kTopGlobalZ};
constexpr LabelStyle kRetryCaption{
    .english = {Font::Display, 100},
    .chinese = {.font = Font::Chinese, .size = 60, .kerning = 10, .color = {{47, 47, 47}}},
    .color = kDarkText,
    .globalZ = kTopGlobalZ};

constexpr LabelStyle kRewardText{.english = {Font::Display, 90, -3},
                                 .chinese = {Font::Chinese, 72, -3},
                                 .color = kDarkText,
                                 .anchor = Anchor::TopLeft,
                                 .box = {900, 300},
                                 .verticalAlign = VAlign::Centre};
constexpr LabelStyle kRewardCaption = displayStyle(100, 60, kDarkText);
constexpr LabelStyle kRewardAmount{.english = {Font::Display, 60}, .color = kDarkText};

// `kind` is both part of the picture's file name and the member of the reward entry that holds the
// amount: "coin" loads get_coin2.png and reads reward["coin"]. The position is in the pop-up
// skeleton's space.
struct RewardItem {
    const char* kind;
    Vec2 position;
    float scale;
};
constexpr RewardItem kRewardItems[] = {
    {"coin", {-322, 116}, 1},       {"gem", {0, 116}, 1},  {"reroll", {322, 116}, 0.85f},
    {"swipe", {-322, -182}, 0.85f}, {"key", {0, -182}, 1},
};
constexpr std::span kPlayerRewardItems{kRewardItems};
// Takes the first four, so the hero's pop-up leaves out the key. The order of kRewardItems decides
// this.
constexpr std::span kHeroRewardItems = kPlayerRewardItems.first<4>();

// Without a reward entry the pop-up keeps just its text and button. With one, every item of the
// span is drawn, whatever its amount; the scale applies to the picture alone, not to its frame or
// number.
void addRewardItems(Skeleton* popUp, JsonView reward, std::span<const RewardItem> items) {
    if (reward.isNull()) return;
    for (const auto& [kind, position, scale] : items) {
        UI_Manager::loadImg(popUp, std::string("ui/png/get_") + kind + "2.png", position)->setScale(scale);
        UI_Manager::loadSkeleton(popUp, "ui_alert/alert-big-item", position + Vec2{0, 60});
        addLabel(popUp, std::to_string(reward[kind].asInt()), kRewardAmount, position + Vec2{0, -102});
    }
}

}  // namespace

// While the pop-up is open a further call is ignored, along with its afterRetry and wayBack. The
// first caller's stay in force.
void UI_Manager::showConnectionFailPopUp(Node* parent, std::function<void()> afterRetry, WayBack wayBack) {
    if (connectionFailLayer) return;
    connectionFailLayer = parent->add(Layer::create(), kTopLocalZ);
    connectionFailLayer->setGlobalZ(kTopGlobalZ);
    connectionFailSkeleton =
        loadSkeleton(connectionFailLayer, "ui_alert/connecting", Director::winCentre(), kTopLocalZ);
    connectionFailSkeleton->setGlobalZ(kTopGlobalZ);
    connectionFailTitleLabel = addLabel(connectionFailSkeleton, TextId::ConnectionFailed, kFailureTitle, {0, 188});
    connectionFailRetryLabel = addLabel(connectionFailSkeleton, TextId::Retry, kRetryCaption, {0, 0});

    // Each opening starts out audible, so a caller who wants a silent Retry sets isRetrySilent
    // after this call.
    isRetryPressed = isRetrySilent = false;
    // The pop-up is taken down before afterRetry runs. In the other order, a pop-up that
    // afterRetry asks for would be ignored as a second one, or be closed straight away.
    retryAction = [afterRetry = std::move(afterRetry)] {
        resumeServerLink();
        if (afterRetry) afterRetry();
    };
    retryWayBack = std::move(wayBack);
    connectionFailLayer->listenToTouches({.began = [this](const Touch& touch) {
        pressRetry(touch.location);
        return true;
    }});
}

// Each tap gets its sparkle, even one that is then ignored. Retry is tested first, so where it
// overlaps the way back, Retry wins. A miss then tries the way back, and only if that declines
// does it matter whether Retry can be drawn. The hit test uses the layer's space, while
// takeWayBackAt gets the untouched location to convert for the parent.
void UI_Manager::pressRetry(Vec2 location) {
    const Vec2 point = connectionFailLayer->toLocal(location);
    showTapEffect(connectionFailLayer, point, kTopGlobalZ)->setLocalZ(kTopLocalZ);
    if (isRetryPressed) return;
    // A pop-up that cannot draw Retry retries on any tap that does not lead back.
    if (!kRetryButton.isHit(connectionFailSkeleton, point) &&
        (takeWayBackAt(location) || kRetryButton.isDrawable(connectionFailSkeleton)))
        return;
    isRetryPressed = true;
    if (!isRetrySilent) playSound(Sound::SendToAll);
    // play() gives the wait, so the action follows the press animation; until then isRetryPressed
    // turns further taps away.
    connectionFailLayer->after(connectionFailSkeleton->play(0, "btn-retry-onPress"), [this] {
        isRetryPressed = false;
        // The action takes the pop-up down, and may put up another.
        const auto action = retryAction;
        // Runs the copy, because resumeServerLink clears retryAction on its way, which would
        // destroy the function and the afterRetry inside it while they are still running.
        action();
    });
}

// The screen is on its way out, and Retry would only hold it up. Leaving may take the pop-up down at once.
bool UI_Manager::takeWayBackAt(Vec2 location) {
    // A copy, because take() may close the pop-up, and hideConnectionFailPopUp empties
    // retryWayBack while the function is still running.
    const WayBack wayBack = retryWayBack;
    if (!wayBack.isHit || !wayBack.isHit(connectionFailLayer->parent()->toLocal(location))) return false;
    // Set before take(), and not cleared afterwards, so neither Retry nor the way back acts again
    // on this pop-up. Set later, it could block a new pop-up that take() had opened, undoing the
    // reset made in showConnectionFailPopUp.
    isRetryPressed = true;
    wayBack.take();
    return true;
}

bool UI_Manager::isOnConnectionFailPanel(Vec2 point) const {
    if (!connectionFailLayer || !connectionFailSkeleton) return false;
    // The point goes from the parent's space to the world's and from there into the skeleton's,
    // where the slot's bounds are compared.
    const Vec2 onPopUp = connectionFailSkeleton->toLocal(connectionFailLayer->parent()->toWorld(point));
    return connectionFailSkeleton->slotBounds(kFailurePanel).contains(onPopUp);
}

void UI_Manager::hideConnectionFailPopUp() {
    if (!connectionFailLayer) return;
    connectionFailLayer->removeFromParent();
    // The handles are cleared by hand so that isShowFailed() is false at once and a new pop-up can
    // open within the same call. Dropping both callbacks also releases whatever they captured.
    connectionFailLayer = nullptr;
    connectionFailSkeleton = nullptr;
    connectionFailTitleLabel = nullptr;
    connectionFailRetryLabel = nullptr;
    retryAction = nullptr;
    retryWayBack = {};
}

void UI_Manager::resumeServerLink() {
    serverLink().retryCommand();
    getInstance()->hideConnectionFailPopUp();
}

// The members are references, so a copy captured by a delayed call still reads and writes the
// shared instance's fields, and const methods can assign through them.
struct UI_Manager::RewardPopUp {
    Weak<Layer>& layer;
    Weak<Skeleton>& skeleton;
    Weak<Label>& label;
    Weak<Label>& buttonLabel;
    bool& pressed;
    bool& closing;

    void show(Node* parent, int textId) const;
    void hide(Node* parent) const;
    void forget() const;
};

UI_Manager::RewardPopUp UI_Manager::heroMaxLevelPopUp() {
    // The order must follow the struct's members. The two labels have one type and so have the two
    // flags, so a swap would compile unnoticed.
    return {heroMaxLevelLayer,       heroMaxLevelSkeleton,  heroMaxLevelLabel,
            heroMaxLevelButtonLabel, isHeroMaxLevelPressed, isHeroMaxLevelClosing};
}

UI_Manager::RewardPopUp UI_Manager::playerLevelUpPopUp() {
    return {playerLevelUpLayer,       playerLevelUpSkeleton,  playerLevelUpLabel,
            playerLevelUpButtonLabel, isPlayerLevelUpPressed, isPlayerLevelUpClosing};
}

void UI_Manager::RewardPopUp::show(Node* parent, int textId) const {
    // A fresh start for the flags, whatever an earlier pop-up left in them.
    pressed = closing = false;
    layer = parent->add(Layer::create(), kTopLocalZ);
    addDimLayer(layer, 128);
    skeleton = loadSkeleton(layer, "ui_alert/alert-big-C", Director::winCentre());
    skeleton->play(1, "in");
    label = addLabel(skeleton, textId, kRewardText, skeleton->bone("txt-content").position());
    buttonLabel = addLabel(skeleton, TextId::Ok, kRewardCaption, {0, -412});
    playSound(Sound::PopUp);
    playSound(Sound::Collect);
}

// The fields belong to the shared instance, which outlives every wait.
void UI_Manager::RewardPopUp::hide(Node* parent) const {
    // Marks the pop-up as closing at once, so a second call does not start another "out"
    // animation. The layer stays until that animation is over.
    if (!layer || closing) return;
    closing = true;
    parent->after(skeleton->play(2, "out"), [popUp = *this] {
        // The layer may already be gone by now, and its handle empty; the fields are reset either
        // way.
        if (popUp.layer) popUp.layer->removeFromParent();
        popUp.forget();
    });
}

void UI_Manager::RewardPopUp::forget() const {
    layer = nullptr;
    skeleton = nullptr;
    label = buttonLabel = nullptr;
    pressed = closing = false;
}

void UI_Manager::showHeroMaxLevelPopUp(Node* parent, int star) {
    // A pop-up that is still closing counts as open here, so a call during its "out" animation
    // shows nothing.
    if (heroMaxLevelLayer) return;
    heroMaxLevelPopUp().show(parent, TextId::HeroMaxLevel);
    const JsonView rewards = cached(Document::HeroMaxLevel)["rewardList"];
    addRewardItems(heroMaxLevelSkeleton, rewards.find("star", star), kHeroRewardItems);
}

void UI_Manager::hideHeroMaxLevelPopUp(Node* parent) {
    heroMaxLevelPopUp().hide(parent);
}

void UI_Manager::showPlayerLevelUpPopUp(Node* parent, int level) {
    if (playerLevelUpLayer) return;
    playerLevelUpPopUp().show(parent, TextId::PlayerLevelUp);
    const JsonView rewards = cached(Document::PlayerLevelUp)["list"];
    addRewardItems(playerLevelUpSkeleton, rewards.find("level", level), kPlayerRewardItems);
}

void UI_Manager::hidePlayerLevelUpPopUp(Node* parent) {
    playerLevelUpPopUp().hide(parent);
}

bool UI_Manager::dismissRewardPopUpAt(Node* parent, Vec2 point, std::function<void()> afterPress) {
    // With both pop-ups open the hero's is served first. The choice is made once, at the tap, and
    // the delayed call below keeps to it.
    const RewardPopUp popUp = heroMaxLevelLayer ? heroMaxLevelPopUp() : playerLevelUpPopUp();
    if (popUp.pressed || popUp.closing || !kCentreButton.closesOn(popUp.skeleton, point)) return false;
    popUp.pressed = true;
    playSound(Sound::Ok);
    // The press animation plays out first, then closing starts, and afterPress follows
    // immediately, while the "out" animation is still running and the pop-up still counts as
    // shown.
    parent->after(popUp.skeleton->play(0, "btn-centre-onPress"), [popUp, parent, afterPress = std::move(afterPress)] {
        popUp.hide(parent);
        if (afterPress) afterPress();
    });
    return true;
}

}  // namespace qm

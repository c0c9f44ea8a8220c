// The head-up display: its parts, its banners, and the frame update that keeps labels on their bones.
#include "battle/Gameplay.h"
#include "battle/Staging.h"
#include "battle/Team.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kOrText = 90104;
constexpr int kRerollText = 90804;
constexpr int kRollHint = 91401;
constexpr int kChoiceHint = 91402;
constexpr int kTargetHint = 91414;
constexpr int kDangerHint = 91418;

constexpr Outline kHintOutline{{28, 28, 28}, 4};
constexpr LabelStyle kHint{.english = {Font::Heavy, 48, -7, kHintOutline},
                           .chinese = {Font::Chinese, 48, -7, kHintOutline},
                           .z = 0,
                           .hidden = true};
// Visible from the start because it is a child of its banner and is hidden along with it.
constexpr LabelStyle kBannerHint = kHint.startingHidden(false);
constexpr LabelStyle kRerollCaption = displayStyle(72, 60, kDarkText).atZ(0).startingHidden();
constexpr LabelStyle kCoinCaption{.english = {Font::Display, 112}, .chinese = {Font::Chinese, 72, 10}, .hidden = true};
constexpr LabelStyle kStopCaption = displayStyle(44, 35);
constexpr LabelStyle kRoundCaption = displayStyle(112, 90);
constexpr LabelStyle kNoticeButton{.english = {Font::Heavy, 75}, .chinese = {Font::Chinese, 60}, .color = {52, 52, 52}};
constexpr LabelStyle kNoticeText{.english = kNoticeButton.english,
                                 .chinese = kNoticeButton.chinese,
                                 .color = kNoticeButton.color,
                                 .box = {940, 0},
                                 .align = HAlign::Centre};

// This and the next value are distances down from the top of the visible area, while the Y values
// further on are offsets from a centre or a parent.
constexpr float kDieBelowTop = 315;
constexpr float kHintBelowTop = 500;
constexpr float kRerollRowY = -856.27f;
constexpr float kStopCaptionY = 178.52f;
constexpr float kReasonY = -163.51f;
constexpr float kSummonReasonY = -350;
constexpr float kStopBannerSeconds = 1.5f;
constexpr int kNoticeZ = 10;

// Where each side's name, picture and health sit on the health bars.
struct HealthBarSide {
    const char* nameBone;
    const char* pictureBone;
    const char* healthBone;
    // Sign of the direction from a side's outer edge to the middle of the screen: 1 goes right for
    // the player, -1 goes left for the opponent.
    float inward;
};
constexpr HealthBarSide kPlayerSide{"name_player", "icon_player", "hp_bar_player", 1};
constexpr HealthBarSide kOpponentSide{"name_opponent", "icon_opponent", "hp_bar_opponent", -1};

// The bone marks the outer end of the name, so the label's centre moves inward by half its width.
// A name 200 wide on a bone at x 100 is centred at 200; for the opponent, a bone at 980 gives 880.
// Names of different lengths thus keep the same outer edge.
void followHealthBar(Team& team, Skeleton* frame, const HealthBarSide& side) {
    const float halfName = team.teamNameLabel->boundingBox().width / 2;
    team.teamNameLabel->setPosition(UI_Manager::bonePoint(frame, side.nameBone) + Vec2{side.inward * halfName, 0});
    team.teamNameLabel->setVisible(true);

    // The picture follows a bone of the team's own bar, not of the shared frame as the name and
    // the number do.
    team.profilePictureClipper->setPosition(UI_Manager::bonePoint(team.hpBarAnimation, side.pictureBone));
    team.profilePicture->setVisible(true);

    team.totalHPLabel->setPosition(UI_Manager::bonePoint(frame, side.healthBone) + Vec2{side.inward * 140, 0});
    team.totalHPLabel->setVisible(true);
}

// Takes over the bone's scale only; the label keeps the position it was built with.
void scaleWith(Node* label, const Bone& bone) {
    label->setScale(bone.worldScaleX, bone.worldScaleY);
}

}  // namespace

// Each skeleton starts hidden in the centre of the window and is shown by the step that needs it.
Skeleton* Gameplay::addHudSkeleton(std::string_view path, int z) {
    Skeleton* skeleton = UI_Manager::loadSkeleton(hudLayer, path, winSize.centre(), z);
    skeleton->setVisible(false);
    return skeleton;
}

void Gameplay::buildHud() {
    // Must come first, since the builders below attach their parts to this layer. The whole method
    // must run before the first update(), which reads these parts without checking that they
    // exist.
    hudLayer = add(Layer::create(), 2);
    buildRollControls();
    buildDie();
    buildBanners();
    buildPrizeShow();
    buildNotice();

    // This is the frame of both bars; each team draws its own fill.
    hpBar = addHudSkeleton("ui_gameplay/hp_bar");
    hpBar->setAttachment("_images/ui/hp_mask", "");
    hpBar->setAttachment("_images/ui/hp_mask2", "");

    loadingAnim = addHudSkeleton("ui_preparation/loading");
    loadingAnim->setGlobalZ(2);
    loadingAnim->play(0, "animation", true);
}

void Gameplay::buildRollControls() {
    const Vec2 centre = winSize.centre() + Vec2{0, visibleOrigin.y};
    const Vec2 hintPosition{centre.x, visibleSize.height - kHintBelowTop};

    rollButton = addHudSkeleton("ui_gameplay/ui_btn_roll");
    rollButton->setPosition(centre);
    // These bones are set level with the roll button, so the re-roll button and the time bar line
    // up with it.
    for (const char* bone : {"btn_reroll", "empty", "timebar"})
        rollButton->bone(bone).y = rollButton->bone("btn_roll").y;
    // A child of the roll button, so its position is relative to it. The choice hint belongs to
    // the layer and is placed in window coordinates.
    rollButtonTitleLabel = addLabel(rollButton, hintText(kRollHint), kHint, {0, -655});
    choiceHintLabel = addLabel(hudLayer, hintText(kChoiceHint), kHint, hintPosition);
    rollButtonSideLabel = addLabel(hudLayer, UI_Manager::toLower(UI_Manager::getAnyText(kOrText)), kHint,
                                   centre + Vec2{-245, kRerollRowY});
    rollButtonTextLabel = addLabel(hudLayer, kRerollText, kRerollCaption, centre + Vec2{0, kRerollRowY});
    // An empty node that draws nothing. The time bar action works on it, and update() copies its x
    // to the bone that fills the bar.
    timeBarPosObj = hudLayer->add(Node::create());

    // A second copy of the roll skeleton that serves as the time bar for choosing a target, driven
    // by its own node, timeBarPosObj2.
    targetTimeBar = addHudSkeleton("ui_gameplay/ui_btn_roll");
    targetTimeBar->setPosition(centre);
    targetTimeBar->play(0, "select_target");
    targetHintLabel = addLabel(hudLayer, hintText(kTargetHint), kHint, hintPosition);
    timeBarPosObj2 = hudLayer->add(Node::create());
}

void Gameplay::buildDie() {
    // All three parts share z 1, so the order in which they are added decides which covers which:
    // the back effect, the die, then the front effect.
    rerollBackVfx = addHudSkeleton("dice/vfx-reroll-back", 1);
    dice = addHudSkeleton("dice/dice", 1);
    rerollVfx = addHudSkeleton("dice/vfx-reroll", 1);
    for (Skeleton* part : {rerollBackVfx, dice, rerollVfx}) part->setY(visibleSize.height - kDieBelowTop);
    dice->setSkin("dice_1");
    dice->onEvent([this](int, const std::string& event) { onDieEvent(event); });
}

void Gameplay::buildBanners() {
    startTurnAnim = addHudSkeleton("ui_gameplay/start_turn");
    startTurnLabel = addLabel(startTurnAnim, "", kCoinCaption, {0, -66.02f});
    thinkingAnim = addHudSkeleton("ui_gameplay/ui_thinking");

    stopTurnAnim = addHudSkeleton("ui_gameplay/ui_stop_turn");
    stopTurnLabel = addLabel(stopTurnAnim, "", kStopCaption, {0, kStopCaptionY});
    // A second banner with its own label, so two stop messages can be on screen at once.
    stopTurnAnim2 = addHudSkeleton("ui_gameplay/ui_stop_turn");
    stopTurnLabel2 = addLabel(stopTurnAnim2, "", kStopCaption, {0, kStopCaptionY});

    failAnim = addHudSkeleton("ui_gameplay/fail");
    centreHintLabel = addLabel(hudLayer, "", kHint);
    // The animation itself decides when the reason shows. showFailure only sets the text and its
    // place, and the end of the animation hides it again.
    failAnim->onEvent([this](int, const std::string& event) {
        if (event == "show_text") centreHintLabel->setVisible(true);
    });
    failAnim->onComplete([this](int) { centreHintLabel->setVisible(false); });

    dangerAnim = addHudSkeleton("ui_gameplay/ui_danger");
    nextTurnAnim = addHudSkeleton("ui_gameplay/ui_next_turn");
    nextTurnLabel = addLabel(nextTurnAnim, "", kRoundCaption, nextTurnAnim->bone("text").worldPosition());
    dangerWarningAnim = addHudSkeleton("ui_gameplay/ui_danger_warning");
    dangerWarningLabel = addLabel(dangerWarningAnim, hintText(kDangerHint), kBannerHint, {0, kReasonY});
}

void Gameplay::buildPrizeShow() {
    treasureEffect = addHudSkeleton("ui_gameplay/effect_treasure", 1);
    instantPrizeCutIn = addHudSkeleton("ui_gameplay/cutin-instantPrize", 1);
    instantPrizeCutInLabel = addLabel(instantPrizeCutIn, "", kHint);
    instantPrizeVfx = addHudSkeleton("ui_gameplay/vfx-instantPrize");
}

void Gameplay::buildNotice() {
    alertBox = addHudSkeleton("ui_gameplay/alert-small", kNoticeZ);
    alertBox->setAttachment("_images/ui/btn-white", "");
    alertBox->setAttachment("_images/ui/btn-orange2", "");
    alertTitleLabel = addLabel(alertBox, TextId::Ok, kNoticeButton, {0, -154});
    alertContentLabel = addLabel(alertBox, "", kNoticeText, {0, alertBox->bone("txt-content").y});
}

// Must run after buildHud, because the last line writes to a label built there. text91404 is a
// template whose placeholder announcePrize fills with the lucky number.
void Gameplay::readTexts() {
    text91419 = UI_Manager::getAnyText(91419);
    text91403 = hintText(91403);
    text91404 = hintText(91404);
    text91405 = UI_Manager::getAnyText(91405);
    text91406 = UI_Manager::getAnyText(91406);
    text91407 = UI_Manager::getAnyText(91407);
    text91408 = hintText(91408);
    text91409 = hintText(91409);
    text91410 = hintText(91410);
    text91411 = hintText(91411);
    text91412 = hintText(91412);
    text91413 = hintText(91413);
    text91415 = UI_Manager::getAnyText(91415);
    text91416 = UI_Manager::getAnyText(91416);
    text90010 = UI_Manager::getAnyText(90010);
    text91202 = UI_Manager::getAnyText(91202);
    text91201 = UI_Manager::getAnyText(91201);
    text90033 = UI_Manager::getAnyText(90033);
    text90031 = UI_Manager::getAnyText(90031);
    stopTurnLabel->setText(text91410);
}

// Runs each frame because the bones move with their animations, and labels placed only once would
// be left behind.
void Gameplay::update(float) {
    followHealthBars();
    followBanners();
    placeAnnouncedPrize();

    rollButton->bone("timebar_full").x = timeBarPosObj->x();
    rollButtonTextLabel->setRotation(rollButton->bone("btn_text").rotation);
    targetTimeBar->bone("timebar_full").x = timeBarPosObj2->x();
}

void Gameplay::followHealthBars() {
    // While the bars are hidden or no animation is on track 0, names, pictures and numbers are
    // left as they are. The first pass after that also makes them visible.
    if (!hpBar->isVisible() || !hpBar->track(0)) return;
    followHealthBar(*playerTeam, hpBar, kPlayerSide);
    followHealthBar(*enemyTeam, hpBar, kOpponentSide);
}

void Gameplay::followBanners() {
    if (startTurnAnim->isVisible()) rideOn(startTurnLabel, startTurnAnim, "txt");
    // The stop banners only scale their text, so it stays at kStopCaptionY.
    if (stopTurnAnim->isVisible()) scaleWith(stopTurnLabel, stopTurnAnim->bone("text"));
    if (stopTurnAnim2->isVisible()) scaleWith(stopTurnLabel2, stopTurnAnim2->bone("text"));
    // Asks the label and not the skeleton: the badge stays on screen after shrinkAnnouncement has
    // hidden the text.
    if (instantPrizeCutInLabel->isVisible()) rideOn(instantPrizeCutInLabel, instantPrizeCutIn, "text");
    if (nextTurnAnim->isVisible()) rideOn(nextTurnLabel, nextTurnAnim, "text");
    if (alertBox->isVisible()) {
        rideOn(alertContentLabel, alertBox, "txt-content");
        rideOn(alertTitleLabel, alertBox, "btn-centre");
    }
}

void Gameplay::markCurrentTeam() {
    playerTeam->currentPlayerEffect->setVisible(isPlayersTurn());
    enemyTeam->currentPlayerEffect->setVisible(!isPlayersTurn());
}

void Gameplay::setTimeBarPosObj2(float seconds) {
    runTimeBar(timeBarPosObj2, seconds);
}

void Gameplay::stopTimeBarPosObj2() {
    // The node keeps its x, so the bar stands still where it was and isn't emptied.
    timeBarPosObj2->stopAllActions();
}

float Gameplay::showSkillFailure(const std::string& reason) {
    return showFailure({"skill", "skill_tc"}, reason, kReasonY);
}

float Gameplay::showSummonFailure() {
    return showFailure({"summon", "summon_tc"}, text91408, kSummonReasonY);
}

// Returns the animation's length so that the caller can wait for it. The label isn't shown here;
// that is left to the show_text event.
float Gameplay::showFailure(Localized animation, const std::string& reason, float reasonY) {
    playUnlessMuted("sound/Gameplay/Utilities/text_action_fail.m4a");
    centreHintLabel->setText(reason);
    centreHintLabel->setPosition(winSize.centre() + Vec2{0, reasonY});
    return flash(failAnim, animation.inLanguage());
}

void Gameplay::showStopBanner(Skeleton* banner, std::function<void()> afterwards) {
    banner->setVisible(true);
    const float entrance = banner->play(0, "fade_in");
    banner->queue(0, "loop", true);
    banner->runAction(
        act::sequence({act::delay(entrance + kStopBannerSeconds), act::call([banner] { banner->play(0, "fade_out"); }),
                       act::delay(banner->duration("fade_out")), act::hide(), act::call(std::move(afterwards))}));
}

// Only one callback is kept, so a second notice would replace the first one's. It must not be
// empty, because dismissNoticeAt calls it without a check and an empty std::function throws.
void Gameplay::showNotice(const std::string& text, std::function<void()> afterwards) {
    afterNotice = std::move(afterwards);
    canTouch = false;
    dimSkillSprite->setVisible(true);
    alertContentLabel->setText(text);
    alertBox->setVisible(true);
    playUnlessMuted(Sound::PopUp);
    // Touches stay closed during the entrance, so a tap meant for something else can't dismiss the
    // notice unread.
    after(alertBox->play(0, "in"), [this] { canTouch = true; });
}

}  // namespace qm

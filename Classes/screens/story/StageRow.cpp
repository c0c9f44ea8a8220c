/*
 * Builds one floor of the tower from its JSON and puts it in one of three states: locked, resting
 * with a countdown, or ready. Its nodes share a list with the other floors, so the z values given
 * here decide what covers what. After construction Story calls update each frame to keep the
 * labels on their bones, passes in the time left, and asks the hit tests before it calls the press
 * methods. The hit tests go by what is shown: the nodes themselves hold the state, and there is no
 * separate flag for it.
 */
#include "screens/story/StageRow.h"

#include <algorithm>
#include <string_view>

#include "engine/Director.h"
#include "engine/Random.h"
#include "ui/LabelStyle.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kReadyText = 90701;

// The floors change their look every fourth stage.
constexpr const char* kFloorPictures[] = {"ui_story/png/story-base.png",  "ui_story/png/story-base2.png",
                                          "ui_story/png/story-base3.png", "ui_story/png/story-base4.png",
                                          "ui_story/png/story-base.png",  "ui_story/png/story-base4.png"};
// A portrait's folder also picks the style of the name: those under this path get the class style,
// while the others, and rows without a portrait, get the proper-name style.
constexpr std::string_view kClassPortraits = "_images/story-npc/";
constexpr std::string_view kPortraits[] = {
    "_images/story-npc/icon-36-pirate",      "_images/icon-story-01-corra",
    "_images/story-npc/icon-17-thief",       "_images/icon-story-02-dorn",
    "_images/story-npc/icon-27-berserker",   "_images/icon-story-03-sabeth",
    "_images/story-npc/icon-03-swordsman",   "_images/story-npc/icon-11-knight",
    "_images/story-npc/icon-02-mage",        "_images/icon-story-04-tevrin",
    "_images/story-npc/icon-07-scout",       "_images/icon-story-05-merrow",
    "_images/story-npc/icon-12-willow",      "_images/icon-story-07-jester",
    "_images/story-npc/icon-23-necromancer", "_images/story-npc/icon-22-magunner",
    "_images/story-npc/icon-34-dancer",      "_images/icon-story-08-pippet",
    "_images/story-npc/icon-32-clown",       "_images/icon-story-09-garno",
    "_images/icon-story-11-voskin",          "_images/story-npc/icon-31-dragon",
};
constexpr const char* kIdleAnimations[] = {"monster-idle", "monster-idle2", "monster-idle3"};

struct RewardIcon {
    const char* member;
    const char* attachment;
};
constexpr RewardIcon kRewardIcons[] = {{"gems", "_images/ui/get_diamond2"},
                                       {"coins", "_images/ui/get_coin2"},
                                       {"key", "_images/ui/get_key2"},
                                       {"reroll", "_images/ui/get_reroll2"}};

constexpr SkeletonButton kReadyButton{"btn-ready", "_images/ui/btn-green-R", Anchor::Right};
constexpr SkeletonButton kLock{"lock", "_images/ui/story-base-lock"};
constexpr const char* kRewardSlot = "_images/ui/reward";
constexpr const char* kLevelBaseSlot = "_images/ui/story-lv-base";

constexpr Color kSlate{54, 65, 70};
constexpr LabelStyle kLevel{.english = {Font::Display, 162, 0, {kDarkText, 8}}, .anchor = Anchor::Left, .z = 11};
constexpr LabelStyle kClassName = displayStyle(72, 68, kSlate).anchored(Anchor::Left).atZ(11);
constexpr LabelStyle kProperName{.english = {Font::Display, 72}, .color = kSlate, .anchor = Anchor::Left, .z = 11};
constexpr LabelStyle kQuantity{.english = {Font::Display, 72}, .color = kSlate, .z = 8};
constexpr LabelStyle kReady{.english = {Font::Display, 100},
                            .chinese = {.font = Font::Chinese, .size = 72, .color = {{45, 45, 45}}},
                            .color = {66, 66, 66},
                            .z = 8};
constexpr LabelStyle kCondition{.english = {Font::Display, 48},
                                .chinese = {.font = Font::ChineseBody, .size = 40, .color = {{66, 66, 66}}},
                                .color = {54, 65, 69},
                                .anchor = Anchor::Left,
                                .z = 9,
                                .hidden = true};
constexpr LabelStyle kCountdown{.english = {Font::Display, 59, -10, {kDarkText, 6}},
                                .chinese = {Font::ChineseBody, 60},
                                .anchor = Anchor::Right,
                                .z = 7};

constexpr float kFloorDrop = 70;
constexpr int kFirstWideLevel = 19;  // "20F" and above push the name aside.
constexpr float kConditionSpacing = 70;
constexpr float kCountdownGap = 15;

// One unmet condition is enough to lock. A stage with no entries in "questStats" is open.
bool isLocked(JsonView stage) {
    for (const JsonView met : stage["questStats"]) {
        if (!met.asBool()) return true;
    }
    return false;
}

}  // namespace

// addFloor has to come first, as it sets the centre by which the other parts are placed. The state
// comes last, for showAsLocked and showAsOpen change nodes made in the steps before.
StageRow::StageRow(Node* list, int index, JsonView stage, bool isResting, int idleVariant, CountdownUnits units)
    : index(index) {
    addFloor(list);
    addGuardian(list, stage, idleVariant);
    addReward(list, stage["reward"]);
    addLock(list, stage);
    addCountdown(list, units);
    isLocked(stage) ? showAsLocked() : showAsOpen(isResting);
}

void StageRow::addFloor(Node* list) {
    // Rows 0 to 3 take the first picture, 4 to 7 the second. From row 20 on the quotient is 5 or
    // more, and the last picture is kept.
    const char* picture = kFloorPictures[std::min<std::size_t>(index / 4, std::size(kFloorPictures) - 1)];
    // The z falls as the rows rise, so each floor is drawn over the one above it.
    Sprite* floor = list->add(Sprite::create(picture), -index);
    // Row 2 with a picture 600 high has its centre at 588 * 2 + 600 - 70 = 1706.
    centre = {Director::winCentre().x, kHeight * index + floor->contentSize().height - kFloorDrop};
    floor->setPosition(centre);
    floor->setScale(2);

    dimPicture = UI_Manager::loadImg(list, "ui_story/png/story-base-dim.png", centre, 7);
    dimPicture->setScale(2);
    dimPicture->setOpacity(128);
    dimPicture->setVisible(false);
}

void StageRow::addGuardian(Node* list, JsonView stage, int idleVariant) {
    // There are portraits for the first 22 rows. Beyond them the name is empty, and the skeleton
    // keeps the attachment it was loaded with.
    const std::string_view portrait = index < std::ssize(kPortraits) ? kPortraits[index] : "";
    Skeleton* guardian = stageSkeleton = UI_Manager::loadSkeleton(list, "ui_story/story", centre, 1 - index);
    if (!portrait.empty()) guardian->setAttachment("_images/icon-story", portrait);
    // A delay of 0 or 1 keeps the guardians from all moving in step. The lambda holds the skeleton
    // and not the row, so it doesn't depend on where the row is stored.
    guardian->after(Random::below(2),
                    [guardian, idleVariant] { guardian->play(4, kIdleAnimations[idleVariant], true); });

    levelSkeleton = UI_Manager::loadSkeleton(list, "ui_story/story-lv", centre, 10);
    levelLabel = followers.add(addLabel(list, std::to_string(index + 1) + "F", kLevel), levelSkeleton, "txt-lv");
    // The story's own characters keep their Latin names in both languages.
    const LabelStyle& style = portrait.starts_with(kClassPortraits) ? kClassName : kProperName;
    followers.add(addLabel(list, stage["infoID"].asInt(), style), levelSkeleton, "txt-name",
                  {index >= kFirstWideLevel ? 25.0f : 0.0f, 0});
}

void StageRow::addReward(Node* list, JsonView reward) {
    rewardSkeleton = UI_Manager::loadSkeleton(list, "ui_story/story-readyReward", centre, 8);
    rewardSkeleton->slot("_images/ui/char-list-star").a = 0;
    int amount = 0;
    // The first member found wins, in the table's order: a reward with both "coins" and "key"
    // shows the coins alone. If none is present, the amount stays 0 and the icon is left as
    // loaded.
    for (const auto& [member, attachment] : kRewardIcons) {
        if (!reward.has(member)) continue;
        amount = reward[member].asInt();
        rewardSkeleton->setAttachment(kRewardSlot, attachment);
        break;
    }
    quantityLabel = followers.add(addLabel(list, std::to_string(amount), kQuantity), rewardSkeleton, "txt-quantity");
    readyLabel = followers.add(addLabel(list, kReadyText, kReady), rewardSkeleton, "txt-ready");
}

void StageRow::addLock(Node* list, JsonView stage) {
    lockSkeleton = UI_Manager::loadSkeleton(list, "ui_story/story-lock", centre, 8);
    lockSkeleton->play(1, "monster-idle", true);
    conditionPanel = UI_Manager::loadSkeleton(list, "ui_story/story-condition", centre, 9);
    conditionPanel->setVisible(false);

    // The condition lines are made hidden, like their panel, and wait for toggleConditions. Each
    // stands 70 below the one before, so the third is at centre.y - 140. The outcome is kept with
    // the nodes because the sound on opening depends on it.
    for (int i = 0; i < stage["detailID"].size(); ++i) {
        const bool isMet = stage["questStats"][i].asBool();
        const Vec2 position = centre - Vec2{0, kConditionSpacing * i};
        Skeleton* checkBox = UI_Manager::loadSkeleton(list, "ui_story/story-condition-checkbox", position, 9);
        checkBox->setVisible(false);
        checkBox->slot("_images/ui/story-condition-tick").a = isMet ? 1 : 0;
        Label* label =
            followers.add(addLabel(list, stage["detailID"][i].asInt(), kCondition), checkBox, "txt-condition");
        conditions.push_back({checkBox, label, isMet});
    }
}

// The zeros hold the place until the first setTimeLeft. The row doesn't store the units struct,
// which is used only during construction.
void StageRow::addCountdown(Node* list, CountdownUnits units) {
    hourNumber = addLabel(list, "0", kCountdown);
    hourUnit = addLabel(list, units.hourUnitText, kCountdown);
    minuteNumber = addLabel(list, "0", kCountdown);
    minuteUnit = addLabel(list, units.minuteUnitText, kCountdown);
}

void StageRow::showAsLocked() {
    showReadyButton(false);
    showCountdown(false);
    quantityLabel->setVisible(false);
    rewardSkeleton->slot("_images/ui/story-reward-base").a = 0;
    rewardSkeleton->slot(kRewardSlot).a = 0;
    // The bottom row never shows a lock, even with unmet conditions. So showsLock is false for it,
    // and a tap can't open its conditions.
    kLock.setShown(lockSkeleton, index != 0);

    stageSkeleton->setAttachment(kLevelBaseSlot, "_images/ui/story-lv-base");
    levelLabel->setTextColor({117, 117, 117});
    levelLabel->setOutline(kDarkText, 6);
    levelSkeleton->play(2, "dim-name");
    dimPicture->setVisible(true);
}

void StageRow::showAsOpen(bool isResting) {
    showReadyButton(!isResting);
    showCountdown(isResting);
    kLock.setShown(lockSkeleton, false);
    stageSkeleton->setAttachment(kLevelBaseSlot, "_images/ui/story-lv-base-lock");
}

// The label is a node of its own beside the skeleton, so hiding the button alone would leave its
// text in sight.
void StageRow::showReadyButton(bool shown) {
    kReadyButton.setShown(rewardSkeleton, shown);
    readyLabel->setVisible(shown);
}

void StageRow::showCountdown(bool shown) {
    for (Label* label : {hourNumber.get(), hourUnit.get(), minuteNumber.get(), minuteUnit.get()})
        label->setVisible(shown);
}

void StageRow::update() {
    followers.update();
    UI_Manager::scaleWithAnimation(readyLabel, rewardSkeleton, kReadyButton.bone, 1);
    // showCountdown switches the four labels together, so the hour number speaks for them all.
    if (hourNumber->isVisible()) layOutCountdown();
}

void StageRow::setTimeLeft(const std::string& hours, const std::string& minutes) {
    hourNumber->setText(hours);
    minuteNumber->setText(minutes);
}

// Story calls this again in each frame after the time has run out, so it must stay harmless to
// repeat.
void StageRow::endRest() {
    showReadyButton(true);
    showCountdown(false);
}

// Works from right to left, because the labels are anchored on the right and their widths change
// with the text. If the minute unit is 60 wide, the minute number's right edge lands 60 + 15 = 75
// left of the bone.
void StageRow::layOutCountdown() {
    Vec2 rightEdge = UI_Manager::bonePoint(stageSkeleton, "txt-timer");
    for (Label* label : {minuteUnit.get(), minuteNumber.get(), hourUnit.get(), hourNumber.get()}) {
        label->setPosition(rightEdge);
        rightEdge.x -= label->boundingBox().width + kCountdownGap;
    }
}

bool StageRow::showsLock() const {
    return kLock.isShown(lockSkeleton);
}

bool StageRow::hitsReadyButton(Vec2 point) const {
    return kReadyButton.isShown(rewardSkeleton) && kReadyButton.isHit(rewardSkeleton, point);
}

bool StageRow::hitsLock(Vec2 point) const {
    return showsLock() && kLock.isHit(lockSkeleton, point);
}

void StageRow::pressReadyButton() {
    rewardSkeleton->play(2, "ready-onPress");
}

// The panel's visibility is the state, and the condition lines are set to the same value, so they
// can't get out of step with it.
void StageRow::toggleConditions() {
    lockSkeleton->play(0, "lock-onPress");
    const bool shown = !conditionPanel->isVisible();
    conditionPanel->setVisible(shown);
    for (const Condition& condition : conditions) {
        condition.checkBox->setVisible(shown);
        condition.label->setVisible(shown);
    }

    // Closing has a single sound. On opening, one met condition is enough for the sound with the
    // tick; with none met, or no conditions at all, the plain one plays.
    if (!shown) {
        UI_Manager::playSound("UI/Story Mode/stage_locked_unclick.m4a");
    } else if (std::ranges::any_of(conditions, &Condition::isMet)) {
        UI_Manager::playSound("UI/Story Mode/stage_locked_with_tick.m4a");
    } else {
        UI_Manager::playSound("UI/Story Mode/stage_locked.m4a");
    }
}

}  // namespace qm

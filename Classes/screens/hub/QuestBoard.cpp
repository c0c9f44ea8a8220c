/*
 * Turns the day's list of quests into three rows of labels, icons and skeleton slots, and finds
 * the row whose reward a tap would collect. Showing quests empties the rows, fills them from the
 * list together with the stored counters and flags, and then derives each row's looks from that.
 * The quest vectors share the row as their index, so they have to grow together. The widgets are
 * made once by build, which must come before quests are shown, while their texts and visibility
 * change with each filling.
 */
#include "screens/hub/QuestBoard.h"

#include <algorithm>

#include "core/Settings.h"
#include "net/CollectedQuests.h"
#include "net/PelkoComm.h"
#include "net/QuestCounters.h"
#include "ui/LabelStyle.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kCollectText = 90302;
constexpr int kCollectedText = 90303;

// The order decides: a reward that has both a gem and a coin entry is shown as gems.
constexpr const char* kRewardKinds[] = {"gem", "coin", "key", "reroll", "swipe"};

constexpr int kZ = 30;
constexpr Color kQuestInk{54, 65, 70};
constexpr Color kCollectInk{66, 66, 66};
constexpr Color kCollectedInk{130, 132, 133};
constexpr Size kWideTextBox{653, 400};
constexpr Size kTextBoxBesideButton{462, 400};
constexpr LabelStyle kDescription{.english = {Font::Heavy, 40},
                                  .chinese = {Font::ChineseBody, 40},
                                  .color = kQuestInk,
                                  .anchor = Anchor::Left,
                                  .verticalAlign = VAlign::Centre,
                                  .z = kZ};
constexpr LabelStyle kButtonCaption{.english = {Font::Display, 65}, .chinese = {Font::ChineseBody, 55}, .z = kZ};
constexpr LabelStyle kRewardAmount{
    .english = {.font = Font::Display, .size = 37, .outline = {kWhite, 4}}, .color = kQuestInk, .z = kZ};

// The first of `keys` that the object has, or null.
const char* firstKeyOf(JsonView object, const auto& keys) {
    const auto key = std::ranges::find_if(keys, [object](const char* name) { return object.has(name); });
    return key != std::end(keys) ? *key : nullptr;
}

}  // namespace

// What differs between the rows. The names follow no common pattern, as the caption bones
// "btn_txt1", "btn_collect2" and "btn_txt3" show, so they are listed rather than put together from
// the row number.
struct QuestBoard::RowLooks {
    SkeletonButton button;
    const char* collectedPicture;
    const char* tickSlot;
    const char* rewardBaseSlot;
    const char* rewardBone;
    const char* amountBone;
    const char* oneLineBone;
    const char* wrappedBone;
    float englishLift;  // Of a one-line description.
    const char* captionBone;
    float collectOffset;
    float collectedOffset;
};

// clang-format off
const QuestBoard::RowLooks QuestBoard::kRowLooks[] = {
    {{"btn_collect1", "_images/ui/btn_collect", {0.8f, 0.5f}}, "_images/ui/rect-round4-10px",
     "_images/ui/icon_tick1", "_images/ui/story-reward-base", "reward1", "reward_text1",
     "quest_text1", "quest_text1a", 0, "btn_txt1", -58, -13},
    {{"btn_collect2", "_images/ui/btn_collect2", {0.8f, 0.5f}}, "_images/ui/rect-round4-10px2",
     "_images/ui/icon_tick2", "_images/ui/story-reward-base2", "reward2", "reward_text2",
     "quest_text2", "quest_text2a", 5, "btn_collect2", -58, -13},
    {{"btn_collect3", "_images/ui/btn_collect3"}, "_images/ui/rect-round4-10px3",
     "_images/ui/icon_tick3", "_images/ui/story-reward-base3", "reward3", "reward_text3",
     "quest_text3", "quest_text3a", 0, "btn_txt3", 0, 47},
};
// clang-format on

Ref<Label> QuestBoard::*const QuestBoard::kTextLabels[] = {&QuestBoard::questTextLabel1, &QuestBoard::questTextLabel2,
                                                           &QuestBoard::questTextLabel3};
// Pointers to members let the loops reach the separately named labels by row number.
Ref<Label> QuestBoard::*const QuestBoard::kButtonLabels[] = {
    &QuestBoard::questButtonLabel1, &QuestBoard::questButtonLabel2, &QuestBoard::questButtonLabel3};

// Changes the settings store only. A board on display works with copies taken when its rows were
// filled, so it needs showQuests to show the reset.
void QuestBoard::resetCounters() {
    resetQuestCounters();
    for (int row = 0; row < kRowCount; ++row) Settings::setFlag(collectedQuestFlag(row), false);
}

// To be called once per board: icons and reward labels are appended, and the rows use the first
// three of each.
void QuestBoard::build(Node* screen, Skeleton* menu, JsonView quests) {
    menuSkeleton = menu;
    for (int row = 0; row < kRowCount; ++row) {
        this->*kTextLabels[row] = addLabel(screen, "", kDescription);
        this->*kButtonLabels[row] = addLabel(screen, "", kButtonCaption);
        Sprite* icon = questRewardIcons.emplace_back(screen->add(make<Sprite>(), kZ));
        icon->setScale(0.5f);
        questRewardLabels.push_back(addLabel(screen, "", kRewardAmount));
    }
    showQuests(quests);
}

// A row without a quest stays empty, and so does the row of a quest that is no object.
void QuestBoard::showQuests(JsonView quests) {
    // The vectors are appended to below, so old entries must go first or the new ones would land
    // at the wrong index.
    clear();
    // Quests beyond the third are left out, since there are no widgets for them.
    for (int row = 0; row < std::min(kRowCount, quests.size()); ++row) add(row, quests[row]);
    for (int row = 0; row < kRowCount; ++row) showState(row);
}

// questCollected keeps its old values, which does no harm: isCollected looks at them only for a
// row that is offered, and add sets them anew.
void QuestBoard::clear() {
    questIDs.clear();
    questCounterKeys.clear();
    questTargets.clear();
    questDone.clear();
    questOffered.fill(false);
    for (int row = 0; row < kRowCount; ++row) showState(row);
}

// Appends an entry to each vector even for a quest that is no object, and returns only afterwards.
// In a list whose second entry is null, the third quest thus still gets index 2.
void QuestBoard::add(int row, JsonView quest) {
    questOffered[row] = quest.isObject();
    questIDs.push_back(quest["questID"].asInt());
    const char* counter = firstKeyOf(quest["quest"], kQuestCounters);
    questCounterKeys.push_back(counter ? counter : "");
    questTargets.push_back(counter ? quest["quest"][counter].asInt() : 0);
    // Reaching the target is enough: a counter of 5 with a target of 5 is done. A quest with none
    // of the known counters is never done.
    questDone.push_back(counter && Settings::getInt(counter) >= questTargets.back());
    // The flag belongs to the row and not to the quest's ID, which is why resetCounters can clear
    // it by row.
    questCollected[row] = Settings::getFlag(collectedQuestFlag(row));
    if (!questOffered[row]) return;

    questTextLabel(row)->setText(UI_Manager::getTextByID(quest["detailID"].asInt()));
    const char* kind = firstKeyOf(quest["reward"], kRewardKinds);
    if (kind) UI_Manager::setTexture(questRewardIcons[row], std::string("ui/png/get_") + kind + "2.png");
    // Hidden through opacity, because setVisible would switch the icon's visibility on again for
    // an offered quest.
    questRewardIcons[row]->setOpacity(kind ? 255 : 0);
    questRewardLabels[row]->setText(std::to_string(kind ? quest["reward"][kind].asInt() : 0));
}

void QuestBoard::showState(int row) {
    const RowLooks& looks = kRowLooks[row];
    // isOffered comes first because questDone has no entry for a row beyond the list, as after
    // clear.
    const bool done = isOffered(row) && questDone[row];
    const bool collected = isCollected(row);

    // The narrower box leaves room for the button. It can wrap a text that fitted on one line, and
    // placeOnBones then picks the other bone.
    questTextLabel(row)->setBox(done ? kTextBoxBesideButton : kWideTextBox);
    questButtonLabel(row)->setText(UI_Manager::getTextByID(collected ? kCollectedText : kCollectText));
    // The caption turns grey as soon as the collection is out, but its wording changes only once
    // the quest counts as collected.
    questButtonLabel(row)->setTextColor(collected || isCollecting(row) ? kCollectedInk : kCollectInk);
    menuSkeleton->setAttachment(looks.button.slot, collected ? looks.collectedPicture : "_images/ui/btn_collect");
    looks.button.setShown(menuSkeleton, done);
    menuSkeleton->slot(looks.tickSlot).a = done;
    menuSkeleton->slot(looks.rewardBaseSlot).a = offersReward(row);
    // Applies the current visibility again, since what this row has to show may have changed.
    setVisible(isVisible);
}

void QuestBoard::setVisible(bool visible) {
    isVisible = visible;
    for (int row = 0; row < kRowCount; ++row) {
        // Before build there are no labels, and the icon vectors used below are empty too.
        if (!questTextLabel(row)) continue;
        questTextLabel(row)->setVisible(visible && isOffered(row));
        questButtonLabel(row)->setVisible(visible && isOffered(row) && questDone[row]);
        questRewardIcons[row]->setVisible(visible && offersReward(row));
        questRewardLabels[row]->setVisible(visible && offersReward(row));
    }
}

void QuestBoard::placeOnBones() {
    for (int row = 0; row < kRowCount; ++row) {
        const RowLooks& looks = kRowLooks[row];
        Label* text = questTextLabel(row);
        // Counted at each call, as the text and its box may have changed. The lift is for one-line
        // texts that aren't Chinese, and only the second row has one that isn't 0.
        const bool oneLine = text->lineCount() <= 1;
        UI_Manager::moveWithAnimation(text, menuSkeleton, oneLine ? looks.oneLineBone : looks.wrappedBone, 0,
                                      oneLine && !isChinese() ? looks.englishLift : 0);
        UI_Manager::moveWithAnimation(questButtonLabel(row), menuSkeleton, looks.captionBone,
                                      isCollected(row) ? looks.collectedOffset : looks.collectOffset);
        UI_Manager::moveWithAnimation(questRewardIcons[row], menuSkeleton, looks.rewardBone);
        UI_Manager::moveWithAnimation(questRewardLabels[row], menuSkeleton, looks.amountBone);
    }
}

std::optional<int> QuestBoard::collectableRowAt(Vec2 point) const {
    for (int row = 0; row < questCount(); ++row) {
        // A row whose collection is out is passed over, so a second tap can't ask for the same
        // reward again.
        if (questDone[row] && !isCollected(row) && !isCollecting(row) &&
            kRowLooks[row].button.isHit(menuSkeleton, point))
            return row;
    }
    return std::nullopt;
}

bool QuestBoard::isCollecting(int row) const {
    // Whether a request is out isn't stored here but asked for by quest ID. offersReward comes
    // first, so that the ID is read only for a row that has one.
    return offersReward(row) && questDone[row] && isQuestBeingCollected(questIDs[row]);
}

}  // namespace qm

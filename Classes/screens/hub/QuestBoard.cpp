#include "screens/hub/QuestBoard.h"

#include <algorithm>

#include "core/Settings.h"
#include "net/PelkoComm.h"
#include "ui/LabelStyle.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kCollectText = 90302;
constexpr int kCollectedText = 90303;

constexpr const char* kCounterKeys[] = {"cardPack1", "openTreasure", "winDuel",   "finishDuel", "finishStory",
                                        "winStory",  "cardPackAny",  "useReroll", "summon",     "sendkeyToFriend"};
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

bool isReached(JsonView condition) {
    const char* counter = firstKeyOf(condition, kCounterKeys);
    return counter && Settings::getInt(counter) >= condition[counter].asInt();
}

}  // namespace

struct QuestBoard::RowLooks {
    const char* collectedFlag;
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
    {"isCollect1", {"btn_collect1", "_images/ui/btn_collect", {0.8f, 0.5f}}, "_images/ui/rect-round4-10px",
     "_images/ui/icon_tick1", "_images/ui/story-reward-base", "reward1", "reward_text1",
     "quest_text1", "quest_text1a", 0, "btn_txt1", -58, -13},
    {"isCollect2", {"btn_collect2", "_images/ui/btn_collect2", {0.8f, 0.5f}}, "_images/ui/rect-round4-10px2",
     "_images/ui/icon_tick2", "_images/ui/story-reward-base2", "reward2", "reward_text2",
     "quest_text2", "quest_text2a", 5, "btn_collect2", -58, -13},
    {"isCollect3", {"btn_collect3", "_images/ui/btn_collect3"}, "_images/ui/rect-round4-10px3",
     "_images/ui/icon_tick3", "_images/ui/story-reward-base3", "reward3", "reward_text3",
     "quest_text3", "quest_text3a", 0, "btn_txt3", 0, 47},
};
// clang-format on

void QuestBoard::resetCounters() {
    for (const char* counter : kCounterKeys) Settings::setInt(counter, 0);
    for (const RowLooks& looks : kRowLooks) Settings::setFlag(looks.collectedFlag, false);
}

void QuestBoard::build(Node* screen, Skeleton* menu) {
    menuSkeleton = menu;
    const JsonView quests = cached(Document::DailyQuest)["quests"];
    for (int i = 0; i < kRowCount; ++i) {
        Row& row = rows[i];
        row.looks = &kRowLooks[i];
        row.questTextLabel = addLabel(screen, "", kDescription);
        row.questButtonLabel = addLabel(screen, "", kButtonCaption);
        row.questRewardIcon = screen->add(make<Sprite>(), kZ);
        row.questRewardIcon->setScale(0.5f);
        row.questRewardLabel = addLabel(screen, "", kRewardAmount);

        fill(row, quests[i]);
    }
}

void QuestBoard::showQuests(JsonView quests) {
    for (int i = 0; i < kRowCount; ++i) fill(rows[i], quests[i]);
}

void QuestBoard::clear() {
    showQuests({});
}

void QuestBoard::fill(Row& row, JsonView quest) {
    if (!quest.isObject()) return setState(row, State::Unused);

    row.questID = quest["questID"].asInt();
    row.questTextLabel->setText(UI_Manager::getTextByID(quest["detailID"].asInt()));
    const char* kind = firstKeyOf(quest["reward"], kRewardKinds);
    if (kind) UI_Manager::setTexture(row.questRewardIcon, std::string("ui/png/get_") + kind + "2.png");
    row.questRewardIcon->setOpacity(kind ? 255 : 0);
    row.questRewardLabel->setText(std::to_string(kind ? quest["reward"][kind].asInt() : 0));
    if (!isReached(quest["quest"])) return setState(row, State::Open);
    setState(row, Settings::getFlag(row.looks->collectedFlag) ? State::Collected : State::Done);
}

void QuestBoard::setState(Row& row, State state) {
    row.state = state;
    const RowLooks& looks = *row.looks;
    const bool collected = state == State::Collected;

    row.questTextLabel->setBox(row.isFinished() ? kTextBoxBesideButton : kWideTextBox);
    row.questButtonLabel->setText(UI_Manager::getTextByID(collected ? kCollectedText : kCollectText));
    row.questButtonLabel->setTextColor(collected ? kCollectedInk : kCollectInk);
    menuSkeleton->setAttachment(looks.button.slot, collected ? looks.collectedPicture : "_images/ui/btn_collect");
    looks.button.setShown(menuSkeleton, row.isFinished());
    menuSkeleton->slot(looks.tickSlot).a = row.isFinished();
    menuSkeleton->slot(looks.rewardBaseSlot).a = row.offersReward();
    setVisible(isVisible);
}

void QuestBoard::setVisible(bool visible) {
    isVisible = visible;
    for (const Row& row : rows) {
        if (!row.looks) continue;
        row.questTextLabel->setVisible(visible && row.state != State::Unused);
        row.questButtonLabel->setVisible(visible && row.isFinished());
        row.questRewardIcon->setVisible(visible && row.offersReward());
        row.questRewardLabel->setVisible(visible && row.offersReward());
    }
}

void QuestBoard::placeOnBones() {
    for (const Row& row : rows) {
        const RowLooks& looks = *row.looks;
        const bool oneLine = row.questTextLabel->lineCount() <= 1;
        UI_Manager::moveWithAnimation(row.questTextLabel, menuSkeleton, oneLine ? looks.oneLineBone : looks.wrappedBone,
                                      0, oneLine && !isChinese() ? looks.englishLift : 0);
        UI_Manager::moveWithAnimation(row.questButtonLabel, menuSkeleton, looks.captionBone,
                                      row.state == State::Collected ? looks.collectedOffset : looks.collectOffset);
        UI_Manager::moveWithAnimation(row.questRewardIcon, menuSkeleton, looks.rewardBone);
        UI_Manager::moveWithAnimation(row.questRewardLabel, menuSkeleton, looks.amountBone);
    }
}

std::optional<int> QuestBoard::collectableRowAt(Vec2 point) const {
    for (int i = 0; i < kRowCount; ++i) {
        if (rows[i].state == State::Done && rows[i].looks->button.isHit(menuSkeleton, point)) return i;
    }
    return std::nullopt;
}

void QuestBoard::markCollected(int row) {
    // A new day's quests may have arrived since the button was pressed.
    if (rows[row].state != State::Done) return;
    setState(rows[row], State::Collected);
    Settings::setFlag(rows[row].looks->collectedFlag, true);
}

}  // namespace qm

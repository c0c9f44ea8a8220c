// The three daily quests in the hub's side menu. Progress is counted on this device, in the settings store.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/JsonView.h"
#include "engine/Label.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

namespace qm {

class QuestBoard {
public:
    static constexpr int kRowCount = 3;

    static void resetCounters();

    void build(Node* screen, Skeleton* menu, JsonView quests);
    // Rows are filled afresh; each is done, or collected, as the stored counters and flags say.
    void showQuests(JsonView quests);
    void clear();

    void placeOnBones();
    void setVisible(bool visible);

    // Rows count from 0.
    std::optional<int> collectableRowAt(Vec2 point) const;
    int questID(int row) const { return questIDs[row]; }
    // The row's collection is out: its button is greyed and takes no tap until the answer fills the rows again.
    void showCollecting(int row) { showState(row); }

private:
    struct RowLooks;
    static const RowLooks kRowLooks[kRowCount];
    static Ref<Label> QuestBoard::*const kTextLabels[kRowCount];
    static Ref<Label> QuestBoard::*const kButtonLabels[kRowCount];

    int questCount() const { return static_cast<int>(questIDs.size()); }
    bool isOffered(int row) const { return row < questCount() && questOffered[row]; }
    bool isCollected(int row) const { return isOffered(row) && questDone[row] && questCollected[row]; }
    bool offersReward(int row) const { return isOffered(row) && !isCollected(row); }
    bool isCollecting(int row) const;
    Label* questTextLabel(int row) const { return this->*kTextLabels[row]; }
    Label* questButtonLabel(int row) const { return this->*kButtonLabels[row]; }

    void add(int row, JsonView quest);
    void showState(int row);

    Ref<Skeleton> menuSkeleton;
    Ref<Label> questTextLabel1, questTextLabel2, questTextLabel3;
    Ref<Label> questButtonLabel1, questButtonLabel2, questButtonLabel3;
    std::vector<Ref<Sprite>> questRewardIcons;  // One per row.
    std::vector<Ref<Label>> questRewardLabels;

    // One entry per place in the day's list of quests: the counter in the settings store and how far it must go.
    std::vector<int> questIDs;
    std::vector<std::string> questCounterKeys;
    std::vector<int> questTargets;
    std::vector<bool> questDone;
    std::array<bool, kRowCount> questOffered{};    // That place of the list holds a quest at all.
    std::array<bool, kRowCount> questCollected{};  // As stored when the row was filled.
    bool isVisible = false;
};

}  // namespace qm

// The three daily quests in the hub's side menu. Progress is counted on this device, in the settings store.
#pragma once

#include <array>
#include <optional>

#include "core/JsonView.h"
#include "engine/Label.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

namespace qm {

class QuestBoard {
public:
    static constexpr int kRowCount = 3;

    static void resetCounters();

    void build(Node* screen, Skeleton* menu);
    // Rows are filled afresh, and count as not done.
    void showQuests(JsonView quests);
    void clear();

    void placeOnBones();
    void setVisible(bool visible);

    // Rows count from 0.
    std::optional<int> collectableRowAt(Vec2 point) const;
    int questID(int row) const { return rows[row].questID; }
    void markCollected(int row);

private:
    enum class State { Unused, Open, Done, Collected };
    struct RowLooks;
    struct Row {
        const RowLooks* looks = nullptr;
        State state = State::Unused;
        int questID = 0;
        Ref<Label> questTextLabel, questButtonLabel, questRewardLabel;
        Ref<Sprite> questRewardIcon;

        bool isFinished() const { return state == State::Done || state == State::Collected; }
        bool offersReward() const { return state == State::Open || state == State::Done; }
    };
    static const RowLooks kRowLooks[kRowCount];

    void fill(Row& row, JsonView quest);
    void setState(Row& row, State state);

    Ref<Skeleton> menuSkeleton;
    std::array<Row, kRowCount> rows;
    bool isVisible = false;
};

}  // namespace qm

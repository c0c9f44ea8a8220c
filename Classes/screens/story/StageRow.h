// One floor of the story's tower: its guardian and name, and either a lock with its conditions, or the reward with a
// countdown or the ready button.
#pragma once

#include <string>
#include <vector>

#include "core/JsonView.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/BoneFollowers.h"

namespace qm {

class StageRow {
public:
    static constexpr float kHeight = 588;

    // The row's nodes go straight onto `list`, where they are sorted with those of all other rows.
    // The two unit words of the countdown are read once by the screen.
    struct CountdownUnits {
        const std::string& hourUnitText;
        const std::string& minuteUnitText;
    };
    StageRow(Node* list, int index, JsonView stage, bool isResting, int idleVariant, CountdownUnits units);
    void update();

    void setTimeLeft(const std::string& hours, const std::string& minutes);
    void endRest();

    bool showsLock() const;
    // Points are in the list's space.
    bool hitsReadyButton(Vec2 point) const;
    bool hitsLock(Vec2 point) const;
    void pressReadyButton();
    void toggleConditions();

private:
    struct Condition {
        Ref<Skeleton> checkBox;
        Ref<Label> label;
        bool isMet;
    };

    void addFloor(Node* list);
    void addGuardian(Node* list, JsonView stage, int idleVariant);
    void addReward(Node* list, JsonView reward);
    void addLock(Node* list, JsonView stage);
    void addCountdown(Node* list, CountdownUnits units);
    void showAsLocked();
    void showAsOpen(bool isResting);
    void showReadyButton(bool shown);
    void showCountdown(bool shown);
    void layOutCountdown();

    int index;
    Vec2 centre;

    Ref<Sprite> dimPicture;
    Ref<Skeleton> stageSkeleton;
    Ref<Skeleton> levelSkeleton;
    Ref<Skeleton> rewardSkeleton;
    Ref<Skeleton> lockSkeleton;
    Ref<Skeleton> conditionPanel;
    Ref<Label> levelLabel;
    Ref<Label> readyLabel;
    Ref<Label> quantityLabel;
    Ref<Label> hourNumber;
    Ref<Label> hourUnit;
    Ref<Label> minuteNumber;
    Ref<Label> minuteUnit;
    std::vector<Condition> conditions;
    BoneFollowers followers;
};

}  // namespace qm

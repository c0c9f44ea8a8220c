// A hero's card: portrait, name, class, stars, level, health and the four skills.
#pragma once

#include <array>

#include "battle/BattleTypes.h"
#include "battle/Card.h"

namespace qm {

class Character;

class CharacterCard : public Card {
public:
    // The view keeps nothing of the character.
    static CharacterCard* create(Character* character);
    bool init(Character* character);

    void resetCardDetailsTransform() override;

    _attributeTypes attributeType = ATTRIBUTE_NONE;
    Ref<Label> levelLabel;
    Ref<Node> levelScaleNode;  // Its scale multiplies the level's, so that an action can pulse it.
    Ref<Skeleton> iconSkeleton;
    Ref<Label> hpLabel;
    std::array<Ref<Label>, kSkillCount> skillNameLabels;
    std::array<Ref<Label>, kSkillCount> skillDetailLabels;

private:
    void showEmblems(const Character& character);
    void addLevel(int level);
    void placeSkill(int index, const Pose& pose);
};

}  // namespace qm

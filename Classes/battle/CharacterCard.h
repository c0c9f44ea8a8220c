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
    // By the skill's position, from 1.
    Ref<Label> skillDetailLabel1;
    Ref<Label> skillDetailLabel2;
    Ref<Label> skillDetailLabel3;
    Ref<Label> skillDetailLabel4;
    Ref<Label> skillNameLabel1;
    Ref<Label> skillNameLabel2;
    Ref<Label> skillNameLabel3;
    Ref<Label> skillNameLabel4;

    // The same labels, by position from 0.
    std::array<Label*, kSkillCount> skillNameLabels() const {
        return {skillNameLabel1, skillNameLabel2, skillNameLabel3, skillNameLabel4};
    }
    std::array<Label*, kSkillCount> skillDetailLabels() const {
        return {skillDetailLabel1, skillDetailLabel2, skillDetailLabel3, skillDetailLabel4};
    }

private:
    void showEmblems(const Character& character);
    void addLevel(int level);
    void placeSkill(int index, const Pose& pose);
};

}  // namespace qm

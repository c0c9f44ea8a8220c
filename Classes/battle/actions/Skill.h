// One of a character's four moves; the die picks it by its number.
#pragma once

#include "battle/actions/GameAction.h"

namespace qm {

class Character;
class Team;

class Skill : public GameAction {
public:
    // With `noUI` the skill has only its values and texts, for a card view.
    // `ownerTeamSlot` is the owner's member that holds its current team, so that the skill follows it across sides.
    static Skill* create(int skillNum, Character* owner, const Weak<Team>* ownerTeamSlot, JsonView skillData,
                         EffectView effectDef, bool noUI);
    Skill(int cost, int skillNum, Character* owner, const Weak<Team>* ownerTeamSlot, int id);

    // Brings the owner to the front, then starts the detail.
    void action() override;
    int getSkillNum() const { return skillNum; }
    MoveEffects getEffects() const override;

    const int id;
    const int cost;

private:
    Ref<ActionEffect> effectBeforeForUser;  // On the owner before it attacks.
    int skillNum;
    Weak<Character> owner;
    const Weak<Team>* ownerTeamSlot;  // Read only while the owner lives; the owner holds the skill.
};

}  // namespace qm

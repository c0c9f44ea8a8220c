// One of a character's four moves; the die picks it by its number.
#pragma once

#include "battle/actions/GameAction.h"

namespace qm {

class Character;

class Skill : public GameAction {
public:
    // With `noUI` the skill has only its values and texts, for a card view.
    static Skill* create(int skillNum, Character* owner, JsonView skillData, EffectView effectDef, bool noUI);
    Skill(int cost, int skillNum, Character* owner, int id);

    // Brings the owner to the front, then starts the detail.
    void action() override;
    int getSkillNum() const { return skillNum; }

    const int id;
    const int cost;

private:
    int skillNum;
    Weak<Character> owner;
};

}  // namespace qm

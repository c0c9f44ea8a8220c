// The caller borrows another character's skill and uses it at once. The borrowed move then ends the turn.
#pragma once

#include "battle/actions/ChoiceDetail.h"

namespace qm {

class CopySkill : public ChoiceDetail {
public:
    using ChoiceDetail::ChoiceDetail;

private:
    void pickTargets() override;
    bool qualifies(const Character& character) const override;
    void offer(Character* character) override;
    Rect touchBoxOf(const Character& character) const override;
    float showPicked(Character* character) override;

    void action() override;
    void borrow(Character* copyTarget);
    float sendMimicOut(Character* lender);
    float bringMimicIn(const Character& lender);

    int copiedSkillNum = 0;
};

}  // namespace qm

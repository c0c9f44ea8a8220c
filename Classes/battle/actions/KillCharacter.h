// Sends characters to the dead pool. The front characters are safe, and the teams' health is not touched.
#pragma once

#include "battle/actions/ChoiceDetail.h"

namespace qm {

class KillCharacter : public ChoiceDetail {
public:
    using ChoiceDetail::ChoiceDetail;

private:
    void pickTargets() override;
    bool qualifies(const Character& character) const override;
    void action() override;
    void actionEffect();
    float playDeath(Character* target);
    void buryTargets();
    void failForLackOfTarget();
};

}  // namespace qm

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
    void endOfDeath();
    void buryTargets();
    void failForLackOfTarget();

    int deathsFinished = 0;  // Of the targets of the run under way.
};

}  // namespace qm

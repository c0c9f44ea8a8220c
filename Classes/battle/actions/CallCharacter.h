// Brings characters onto the acting team's side of the board: from the dead pool, from a deck or from the other side.
// They come one at a time, and one that finds the side full dies at once.
#pragma once

#include "battle/actions/ChoiceDetail.h"

namespace qm {

class CallCharacter : public ChoiceDetail {
public:
    using ChoiceDetail::ChoiceDetail;

private:
    void pickTargets() override;
    void onTargetsPicked() override { beforeAction(); }
    float showPicked(Character* character) override;
    void action() override;

    // Each handles the first of `targets`.
    void beforeAction();
    void revive();
    void summon();
    void actionEffect(bool revive);
    void finishTarget();

    const std::string& failureReason() const;

    bool isRevive = false;
};

}  // namespace qm

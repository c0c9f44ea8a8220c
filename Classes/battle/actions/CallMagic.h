// The acting team plays a random unplayed magic card: its own, the other side's or anyone's.
#pragma once

#include "battle/actions/ActionDetail.h"

namespace qm {

class Magic;

class CallMagic : public ActionDetail {
public:
    using ActionDetail::ActionDetail;

private:
    void pickTargets() override;
    void action() override;
    std::vector<Team*> cardHolders() const;

    Weak<Magic> chosenMagic;
};

}  // namespace qm

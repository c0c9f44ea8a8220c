// Gives the target teams a net: one that blocks all damage for some turns, or bonus points that absorb it first.
#pragma once

#include "battle/actions/TeamDetail.h"

namespace qm {

class CallSafetyNet : public TeamDetail {
public:
    using TeamDetail::TeamDetail;

private:
    void action() override;
};

}  // namespace qm

// Heals the target teams, at once or turn by turn.
#pragma once

#include "battle/actions/TeamDetail.h"

namespace qm {

class AddHP : public TeamDetail {
public:
    using TeamDetail::TeamDetail;

private:
    void action() override { endAfter(changeHealth(affectedValue, SafetyNet::Applies)); }
};

}  // namespace qm

// The target teams lose their next turn, or their next few.
#pragma once

#include "battle/actions/TeamDetail.h"

namespace qm {

class StopTeamAction : public TeamDetail {
public:
    using TeamDetail::TeamDetail;

private:
    void action() override;
    void actionEffect();
};

}  // namespace qm

// Damage that no safety net stops, usually turn by turn.
#pragma once

#include "battle/actions/TeamDetail.h"

namespace qm {

class PoisonCharacter : public TeamDetail {
public:
    using TeamDetail::TeamDetail;

private:
    void action() override;
    void actionEffect();
};

}  // namespace qm

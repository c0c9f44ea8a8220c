// The caller attacks and the target teams lose health, at once or turn by turn.
#pragma once

#include "battle/actions/TeamDetail.h"

namespace qm {

class CutHP : public TeamDetail {
public:
    using TeamDetail::TeamDetail;

private:
    void action() override;
    void actionEffect();
};

}  // namespace qm

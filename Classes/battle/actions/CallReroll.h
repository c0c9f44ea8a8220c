// Rolls the die again. The turn goes on from the new roll.
#pragma once

#include "battle/actions/ActionDetail.h"

namespace qm {

class CallReroll : public ActionDetail {
public:
    using ActionDetail::ActionDetail;

private:
    void action() override;
};

}  // namespace qm

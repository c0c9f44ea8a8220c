// Every character that qualifies uses its own skill for one die value, one after another.
#pragma once

#include "battle/actions/ActionDetail.h"

namespace qm {

class Coordinate : public ActionDetail {
public:
    using ActionDetail::ActionDetail;

private:
    void pickTargets() override;
    void action() override;
    bool qualifies(const Character& character) const override;

    Characters candidates;
};

}  // namespace qm

// The ranking's second page: for each range of places, the prizes that it wins at the end of the week.
#pragma once

#include "core/JsonView.h"
#include "engine/ScrollView.h"

namespace qm {

class RewardTiers : public ScrollView {
public:
    static RewardTiers* create(JsonView tiers);
    explicit RewardTiers(JsonView tiers);

private:
    void createRewardItem(JsonView tier, bool isFirst, float y);

    Ref<Node> rewardContainer;  // What scrolls: a range label and its prize slots for each tier.
};

}  // namespace qm

// The scrolling grid of the heroes that swipe points can buy.
#pragma once

#include <optional>
#include <vector>

#include "engine/ScrollView.h"
#include "engine/Skeleton.h"

namespace qm {

struct RedeemOffer {
    int heroId = 0;
    int price = 0;
};

class RedeemGrid : public ScrollView {
public:
    static RedeemGrid* create(const std::vector<RedeemOffer>& offers);
    RedeemGrid();

    // The index of the offer under a point of the parent's space. What has scrolled out of sight is never hit.
    std::optional<int> offerAt(Vec2 point) const;
    void press(int index);

    void update(float dt) override;

private:
    struct Item {
        Ref<Skeleton> base;
        Ref<Node> icon;
        Ref<Node> price;

        void follow() const;
    };

    void createScrollView(int offerCount);
    void createRedeemItem(const RedeemOffer& offer);

    std::vector<Item> items;
};

}  // namespace qm

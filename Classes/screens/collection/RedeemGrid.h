// The scrolling grid of the heroes that swipe points can buy.
#pragma once

#include <optional>
#include <vector>

#include "engine/ScrollView.h"
#include "engine/Skeleton.h"

namespace qm {

class RedeemGrid : public ScrollView {
public:
    // The hero and the price in swipe points of each offer.
    static RedeemGrid* create(const std::vector<int>& heroIDs, const std::vector<int>& prices);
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
    void createRedeemItem(int heroID, int price);

    std::vector<Item> items;
};

}  // namespace qm

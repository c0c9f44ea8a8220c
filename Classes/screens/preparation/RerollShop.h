// The second preparation step's reroll counter, and the list of offers that unrolls below it.
#pragma once

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

namespace qm {

class RerollShop {
public:
    struct Offer {
        int quantity;
        Ref<Skeleton> entry;
        Ref<Skeleton> button;
        Ref<Node> name;
        Ref<Label> priceLabel;
    };

    void buildCounter(Skeleton* mainSkeleton);
    void buildList(Sprite* dimPicture);  // It darkens the screen while the list is open.
    void update();
    void playOut();
    void showRerollCount();

    // Every offer is the store's one reroll product, at its price.
    double price() const { return storePrice; }
    bool knowsPrices() const { return !userCountry.empty(); }

    // Points are in the screen's space.
    bool hitsAddButton(Vec2 point) const;
    const Offer* offerAt(Vec2 point) const;  // By its price button.

    // Both return how long the first rows take.
    float open();
    float close();
    bool isOpen() const { return shopListOpen; }

private:
    void addOffer(int quantity, int offerCount);
    void showAsOpen(bool open);

    Ref<Skeleton> board;
    Ref<Label> counter;
    Ref<Sprite> dim;
    std::vector<Offer> offers;
    std::string userCountry;
    double storePrice = 0;
    bool shopListOpen = false;
};

}  // namespace qm

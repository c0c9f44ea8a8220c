// A prize that a lucky roll wins during a battle, and the node that draws it: its picture above its amount.
#pragma once

#include <string>

#include "core/JsonView.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace qm {

class InstantPrize : public Node {
public:
    static InstantPrize* create(JsonView prize);
    InstantPrize(int id, int poolID, int eventID, std::string item, int qty, int weight);
    bool init();

    // For any prize's item, a chest's too. A card shows its pack; what is neither card nor currency has no picture.
    static bool isCurrency(std::string_view item);
    static const char* pictureOf(std::string_view item);

    // True only the first time, so that the prize is claimed once.
    bool getInstantPrize();

    // "coin", "gem", "key", "reroll", "swipe", or a card id in decimal.
    const std::string& getItemString() const { return itemString; }
    int getAmount() const { return amount; }
    int getPrizePoolId() const { return prizePoolId; }
    bool isCard() const;
    int getCardId() const;    // 0 when the item is no number.
    int getCardPack() const;  // 0 when the catalogue has no such card.

    Ref<Sprite> prizeIcon;  // Null for an item without a picture.
    Ref<Label> amountLabel;
    bool isCollected = false;

private:
    int prizeId;
    int prizePoolId;
    int prizeEventId;
    std::string itemString;
    int amount;
    int weight;
};

}  // namespace qm

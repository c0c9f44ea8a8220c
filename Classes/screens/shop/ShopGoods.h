// What the shop sells: four categories, their packs, and the offers that the store and the server make of them.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "core/JsonView.h"
#include "engine/Geometry.h"
#include "net/Document.h"
#include "net/EventType.h"

namespace qm {

struct ShopPack {
    const char* name;  // Of the purchase under way: "gem60" to "reroll30".
    const char* productId;
    int amount;
    int questionTextId;
    void (*purchase)();
};

struct ShopCategory {
    struct Colors {
        Color title;
        Color titleOutline;
        Color times;
        Color counter;
    };

    const char* name;     // On the screen: "gem", "coin", "key" or "reroll".
    const char* shopId;   // In the server's shop content.
    const char* balance;  // In the player's data.
    const char* skin;
    const char* icon;
    int nameTextId;
    EVENT_TYPE receiptEvent;
    Document receiptAnswer;
    Colors colors;
    std::span<const ShopPack> packs;
};

// From the top of the screen down, which is also the order of ShopList.
extern const std::array<ShopCategory, 4> kShopCategories;
enum CategoryIndex { kGems, kCoins, kKeys, kRerolls };

struct ShopOffer {
    const ShopPack* pack;
    int price;  // In whole units of the store's currency.
    int quantity;
};

bool hasStorePrice(const ShopPack& pack);
// A pack is on offer when the store has a price for it and the server's shop content a quantity.
std::vector<ShopOffer> offersOf(const ShopCategory& category, JsonView shopContent);
// The pack of that purchase name, or null.
const ShopPack* packNamed(std::string_view name);
const ShopCategory* categoryOf(const ShopPack& pack);

}  // namespace qm

/*
 * Holds the fixed tables of packs and categories and joins them with live data. offersOf pairs
 * each pack with the server's quantity at the same position and the store's price for its product
 * id, and drops a pack that lacks either. Offers and lookups hand out pointers into these tables,
 * which last as long as the program, so callers may keep them.
 */
#include "screens/shop/ShopGoods.h"

#include <algorithm>
#include <optional>

#include "net/PaymentInterface_android.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

using Store = PaymentInterface_android;

// The order is part of the data: offersOf matches pack i with the server's quantity i, so a pack
// moved or inserted here would be paired with another's quantity.
constexpr ShopPack kGemPacks[] = {{"gem60", "com.pelko.60diamonds", 60, 91209, Store::purchase60Gem},
                                  {"gem120", "com.pelko.120diamonds", 120, 91210, Store::purchase120Gem},
                                  {"gem250", "com.pelko.250diamonds", 250, 91211, Store::purchase250Gem},
                                  {"gem1000", "com.pelko.1000diamonds", 1000, 91212, Store::purchase1000Gem}};
constexpr ShopPack kCoinPacks[] = {{"coin1500", "com.pelko.1500coins", 1500, 91205, Store::purchase1500Coin},
                                   {"coin6300", "com.pelko.6300coins", 6300, 91206, Store::purchase6300Coin},
                                   {"coin14500", "com.pelko.14500coins", 14500, 91207, Store::purchase14500Coin},
                                   {"coin35000", "com.pelko.35000coins", 35000, 91208, Store::purchase35000Coin}};
constexpr ShopPack kKeyPacks[] = {{"key30", "com.pelko.30keys", 30, 91204, Store::purchase30Key}};
constexpr ShopPack kRerollPacks[] = {{"reroll30", "com.pelko.30rerolls", 30, 91213, Store::purchase30Reroll}};

std::optional<int> storePriceOf(const ShopPack& pack) {
    const std::vector<std::string> ids = serverLink().getProductIdList();
    const std::vector<int> prices = serverLink().getProductPriceList();
    const auto place = std::ranges::find(ids, pack.productId) - ids.begin();
    // Ids and prices are parallel lists that may differ in length. An unknown id gives the place
    // past the last id, and the shorter length rules that out too; with 5 ids and 3 prices, an id
    // at place 4 has no price.
    if (place >= std::min(std::ssize(ids), std::ssize(prices))) return std::nullopt;
    return prices[place];
}

std::vector<int> quantitiesOf(const ShopCategory& category, JsonView shopContent) {
    std::vector<int> quantities;
    for (const JsonView shelf : shopContent["content"]) {
        if (shelf["shopID"].asString() != category.shopId) continue;
        // The "price" array only sets how many entries are read; what the player pays comes from
        // the store. Shelves with the same shopID are joined in order, and no match leaves the
        // list empty.
        for (int i = 0; i < shelf["price"].size(); ++i) quantities.push_back(shelf["itemValue"][i].asInt());
    }
    return quantities;
}

}  // namespace

// The order must agree with CategoryIndex and with the switch in Shop::category, which pick
// entries by number.
const std::array<ShopCategory, 4> kShopCategories{{
    {.name = "gem",
     .shopId = "Gem",
     .balance = "gem",
     .skin = "diamond",
     .icon = "ui/png/get_gem2.png",
     .nameTextId = 91202,
     .receiptEvent = EVENT_ADD_MONEY,
     .receiptAnswer = Document::IosInAppGem,
     .colors = {{191, 221, 229}, {52, 104, 116}, {55, 77, 82}, {55, 77, 82}},
     .packs = kGemPacks},
    {.name = "coin",
     .shopId = "Coin",
     .balance = "coin",
     .skin = "coin",
     .icon = "ui/png/get_coin2.png",
     .nameTextId = 90010,
     .receiptEvent = EVENT_ADD_COIN,
     .receiptAnswer = Document::IosInAppCoin,
     .colors = {{240, 180, 143}, {148, 83, 76}, {95, 60, 57}, {95, 60, 57}},
     .packs = kCoinPacks},
    {.name = "key",
     .shopId = "Key",
     .balance = "key",
     .skin = "key",
     .icon = "ui/png/get_key2.png",
     .nameTextId = 91201,
     .receiptEvent = EVENT_ADD_KEY,
     .receiptAnswer = Document::IosInAppKey,
     .colors = {{247, 226, 141}, {96, 84, 36}, {94, 86, 36}, {96, 84, 36}},
     .packs = kKeyPacks},
    {.name = "reroll",
     .shopId = "Reroll",
     .balance = "reRoll",
     .skin = "reroll",
     .icon = "ui/png/get_reroll2.png",
     .nameTextId = 90033,
     .receiptEvent = EVENT_ADD_REROLL,
     .receiptAnswer = Document::IosInAppReroll,
     .colors = {{217, 217, 142}, {67, 126, 61}, {42, 67, 45}, {42, 67, 45}},
     .packs = kRerollPacks},
}};

bool hasStorePrice(const ShopPack& pack) {
    return storePriceOf(pack).has_value();
}

std::vector<ShopOffer> offersOf(const ShopCategory& category, JsonView shopContent) {
    const std::vector<int> quantities = quantitiesOf(category, shopContent);
    std::vector<ShopOffer> offers;
    for (std::size_t i = 0; i < std::min(category.packs.size(), quantities.size()); ++i) {
        const ShopPack& pack = category.packs[i];
        const std::optional<int> price = storePriceOf(pack);
        // i counts packs, not offers, so a dropped pack does not shift the later ones. With all
        // four gem packs priced and quantities 60, 0 and 250, the offers are gem60 and gem250: the
        // second has no quantity, and the fourth is past the end of the list.
        if (price && quantities[i] > 0) offers.push_back({&pack, *price, quantities[i]});
    }
    return offers;
}

const ShopPack* packNamed(std::string_view name) {
    for (const ShopCategory& category : kShopCategories) {
        // Purchase names differ across all the tables, so the first match is the only one.
        // "googleplaylogin" names no pack and gives null.
        const auto pack = std::ranges::find(category.packs, name, &ShopPack::name);
        if (pack != category.packs.end()) return &*pack;
    }
    return nullptr;
}

const ShopCategory* categoryOf(const ShopPack& pack) {
    for (const ShopCategory& category : kShopCategories) {
        for (const ShopPack& sold : category.packs) {
            // Packs are compared by address, so the argument must be a table entry, such as
            // packNamed or an offer gives; a copy with equal fields finds nothing.
            if (&sold == &pack) return &category;
        }
    }
    return nullptr;
}

}  // namespace qm

// What can be bought: card packs for coins and gems, heroes for swipe points, and currencies in the app store.
#include "server/rules/Commands.h"

namespace server {
namespace {

// The card screen shows a hero's new level, but how many copies of a magic card came.
Json::Value handOver(Call& call, const Prize& card) {
    grant(call, call.player, card);
    const int id = card.cardId();
    Json::Value answer = playerHeroes(call);
    answer["card"] = object({{"cardID", id}, {"qty", id < kFirstMagicId ? call.player.held(id) : card.quantity}});
    return answer;
}

std::optional<int> redeemPrice(const Call& call, const Hero& hero) {
    const auto price = call.economy.redeemPrices.find(hero.stars);
    if (price == call.economy.redeemPrices.end() || isLocked(hero, call.player)) return std::nullopt;
    return price->second;
}

Json::Value creditPurchase(Call& call, const std::string& item, const std::string& signature, const std::string& data) {
    const auto shelf = std::ranges::find(call.economy.shop, item, &Shelf::item);
    const int index = call.request.integer("index");
    require(shelf != call.economy.shop.end() && index >= 0 && index < std::ssize(shelf->products), "no such product");
    const Shelf::Product& product = shelf->products[index];

    require(sameSecret(signature, call.key.sign(data)), "bad receipt");
    const Json::Value purchase = parseJson(data).value_or(Json::Value());
    const Request receipt(purchase);
    require(receipt.text("productId") == product.id, "receipt is for another product");
    require(call.store.useOrder(receipt.text("orderId")), "receipt already used");
    grant(call, call.player, Prize{item, product.quantity});
    return {};
}

}  // namespace

Json::Value packPrices(const World& world) {
    return object({{"cost", arrayOf(world.economy.packs, [](const Pack& pack) { return pack.price.quantity; })}});
}

Json::Value buyPack(Call& call) {
    const int number = call.request.integer("poolID");
    require(number >= 1 && number <= std::ssize(call.economy.packs), "no such pack");
    const Pack& pack = call.economy.packs[number - 1];
    spend(call, pack.price);
    grant(call, call.player, Prize{kSwipe, pack.swipePoints});
    countCardForQuests(call.player, number);
    return handOver(call, drawPrize(call, pack.cards));
}

// The dearest come first.
Json::Value redeemList(Call& call) {
    std::multimap<int, int, std::greater<>> offers;
    for (const Hero& hero : call.catalogue.heroes) {
        if (const auto price = redeemPrice(call, hero)) offers.emplace(*price, hero.id);
    }
    return object({{"list", arrayOf(offers, [](const auto& offer) {
                        return object({{"heroID", offer.second}, {"swipe", offer.first}});
                    })}});
}

Json::Value redeemHero(Call& call) {
    const Hero* hero = call.catalogue.findHero(call.request.integer("heroID"));
    const std::optional<int> price = hero ? redeemPrice(call, *hero) : std::nullopt;
    require(price.has_value(), "hero not offered");
    spend(call, {kSwipe, *price});
    return handOver(call, {std::to_string(hero->id)});
}

Json::Value shopContent(const World& world) {
    return object({{"content", arrayOf(world.economy.shop, [](const Shelf& shelf) {
                        return object(
                            {{"shopID", shelf.name},
                             {"price", arrayOf(shelf.products, [](const auto& each) { return each.price; })},
                             {"itemValue", arrayOf(shelf.products, [](const auto& each) { return each.quantity; })}});
                    })}});
}

Json::Value creditAndroidPurchase(Call& call, const std::string& item) {
    return creditPurchase(call, item, call.request.text("signtureReceipt"), call.request.text("itemDataReceipt"));
}

// This store has one string for both: the signature, a colon and the purchase data.
Json::Value creditIosPurchase(Call& call, const std::string& item) {
    const std::string receipt = call.request.text("receipt");
    const std::size_t colon = receipt.find(':');
    require(colon != std::string::npos, "bad receipt");
    return creditPurchase(call, item, receipt.substr(0, colon), receipt.substr(colon + 1));
}

}  // namespace server

/*
 * Checks what the shops charge and credit: card packs, heroes redeemed for swipe points, and paid
 * products with signed receipts. The tests join with known holdings, buy, and compare the balance
 * or the card with figures that follow from the price. Where the purse covers an exact number of
 * purchases, one more has to be refused. receipt() plays the store's part and signs with the
 * fixture's key.
 */
#include "server/ServerFixture.h"

namespace server {
namespace {

class Shops : public ServerFixture {
protected:
    Json::Value receipt(int index, const std::string& order, const std::string& product) {
        // The signature covers this exact text, so the same string is both signed and sent.
        const std::string data = jsonText(object({{"orderId", order}, {"productId", "com.pelko." + product}}));
        return object({{"index", index}, {"itemDataReceipt", data}, {"signtureReceipt", key.sign(data)}});
    }
};

TEST_F(Shops, PacksCostTheirPriceAndHoldTheStarsOnTheirBanner) {
    constexpr int kDraws = 25;
    const std::tuple<int, const char*, int, int, int> packs[] = {
        {1, "coin", 100, 1, 2}, {2, "coin", 600, 1, 4}, {3, "gem", 75, 3, 4}};
    for (const auto& [pack, currency, price, fewestStars, mostStars] : packs) {
        // The purse covers kDraws packs and no more: 25 * 75 = 1875 gems for pack 3, so the 26th
        // draw is refused below.
        join("P" + std::to_string(pack), {.holdings = {{currency, kDraws * price}}});
        EXPECT_EQ(must("get_card_pack_cost")["cost"][pack - 1], price);
        const Json::Value heroes = must("hero_data")["list"], magic = must("magic_data")["list"];
        // Taken before the draws, because unLockStats has to be 0 already when a pack gives the
        // hero.
        const Json::Value before = must("player_hero")["list"];
        for (int draw = 0; draw < kDraws; ++draw) {
            const Json::Value answer = must("buy_card_pack", object({{"poolID", pack}}));
            const Json::Value id = answer["card"]["cardID"];
            const bool isHero = id.asInt() <= 500;
            const int stars = (isHero ? find(heroes, "heroID", id) : find(magic, "magicID", id))["star"].asInt();
            EXPECT_TRUE(stars >= fewestStars && stars <= mostStars) << id;
            if (!isHero) continue;
            EXPECT_EQ(answer["card"]["qty"], find(answer["list"], "cardID", id)["qty"]);
            EXPECT_EQ(find(before, "cardID", id)["unLockStats"], 0);
        }
        EXPECT_GT(held("swipe"), kDraws);
        EXPECT_EQ(outcome("buy_card_pack", object({{"poolID", pack}})), std::string("not enough ") + currency);
    }
    EXPECT_EQ(outcome("buy_card_pack", json("{'poolID': 0}")), "no such pack");
}

TEST_F(Shops, RedeemingBeyondTheLastLevelGivesItsReward) {
    join("ANN", {.holdings = {{"swipe", 30}, {"8", 10}}});
    const Json::Value monk = json("{'heroID': 8}");
    EXPECT_EQ(find(must("swipe_shop_list")["list"], "heroID", 8)["swipe"], 15);
    EXPECT_EQ(outcome("redeem_hero", json("{'heroID': 11}")), "hero not offered");  // locked by the story
    EXPECT_EQ(must("redeem_hero", monk)["card"], json("{'cardID': 8, 'qty': 11}"));
    EXPECT_EQ(held("coin"), 36);

    // The first redemption spent 15 of the 30 points and took the quantity from 10 to 11. This one
    // spends the other 15, leaves the quantity at 11 and pays the three-star reward, so the points
    // end at 0 plus the reward's.
    const Json::Value answer = must("redeem_hero", monk);
    const Json::Value reward = find(must("card_maxLv_reward")["rewardList"], "star", 3);
    EXPECT_EQ(answer["card"]["qty"], 11);
    EXPECT_EQ(answer["player"]["coin"], 36 + reward["coin"].asInt());
    EXPECT_EQ(answer["player"]["swipePoint"], reward["swipe"]);
    EXPECT_EQ(outcome("redeem_hero", monk), "not enough swipe");
}

TEST_F(Shops, EachProductCreditsWhatItsNameSays) {
    join("ANN");
    const std::tuple<std::string, const char*, std::vector<std::string>> shelves[] = {
        {"money", "gem", {"60diamonds", "120diamonds", "250diamonds", "1000diamonds"}},
        {"coin", "coin", {"1500coins", "6300coins", "14500coins", "35000coins"}},
        {"key", "key", {"30keys"}},
        {"reroll", "reroll", {"30rerolls"}}};
    const Json::Value content = must("shop_content")["content"];
    int shelf = 0;
    for (const auto& [command, item, products] : shelves) {
        for (int index = 0; index < std::ssize(products); ++index) {
            // stoi() stops at the first letter: "1500coins" gives 1500. The product's name also
            // serves as the order id, which has to be new for each purchase.
            const int before = held(item), quantity = std::stoi(products[index]);
            must("ANDROID_IAB_add_" + command, receipt(index, products[index], products[index]));
            EXPECT_EQ(held(item), before + quantity);
            EXPECT_EQ(content[shelf]["itemValue"][index], quantity);
        }
        ++shelf;
    }
}

TEST_F(Shops, AReceiptMustBeSignedFittingAndUnused) {
    join("ANN");
    const std::string buy = "ANDROID_IAB_add_money";
    Json::Value forged = receipt(0, "A", "60diamonds");
    forged["signtureReceipt"] = std::string(64, '0');
    EXPECT_EQ(outcome(buy, forged), "bad receipt");
    // Index 3 belongs to 1000diamonds, and index 4 lies past the four products. These refusals do
    // not use up order A, which is accepted next.
    EXPECT_EQ(outcome(buy, receipt(3, "A", "60diamonds")), "receipt is for another product");
    EXPECT_EQ(outcome(buy, receipt(4, "A", "60diamonds")), "no such product");
    EXPECT_EQ(must(buy, receipt(0, "A", "60diamonds"))["player"]["gem"], 135);

    join("BOB");
    // An order id counts across accounts. The refusal credits BOB nothing: he then reaches 135
    // with 60 more gems, just as ANN did.
    EXPECT_EQ(outcome(buy, receipt(0, "A", "60diamonds")), "receipt already used");
    const Json::Value other = receipt(0, "B", "60diamonds");
    const std::string oneString = other["signtureReceipt"].asString() + ":" + other["itemDataReceipt"].asString();
    EXPECT_EQ(must("IOS_IAP_add_money", object({{"index", 0}, {"receipt", oneString}}))["player"]["gem"], 135);
}

}  // namespace
}  // namespace server

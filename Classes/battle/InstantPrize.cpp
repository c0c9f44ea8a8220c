#include "battle/InstantPrize.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "battle/BattleTypes.h"
#include "net/PelkoComm.h"
#include "ui/LabelStyle.h"

namespace qm {
namespace {

struct Currency {
    std::string_view item;
    const char* picture;
};
constexpr std::array<Currency, 5> kCurrencies{{{"coin", "ui_treasure/icons/get_coin2.png"},
                                               {"gem", "ui_treasure/icons/get_diamond2.png"},
                                               {"key", "ui_treasure/icons/get_key2.png"},
                                               {"reroll", "ui_treasure/icons/get_reroll2.png"},
                                               {"swipe", "ui_treasure/icons/swipe-card2.png"}}};
constexpr std::array kPackPictures{"ui_treasure/icons/get_packa2.png", "ui_treasure/icons/get_packb2.png",
                                   "ui_treasure/icons/get_packc2.png", "ui_treasure/icons/get_packd2.png"};

constexpr LabelStyle kAmountStyle{.english = {Font::Heavy, 60, -6, {kWhite, 6}}, .color = {56, 56, 56}, .z = 0};
constexpr Vec2 kAmountPosition{0, -89.61f};

const char* currencyPicture(std::string_view item) {
    const auto currency = std::ranges::find(kCurrencies, item, &Currency::item);
    return currency == kCurrencies.end() ? nullptr : currency->picture;
}

const char* packPicture(int pack) {
    return pack >= 1 && pack <= std::ssize(kPackPictures) ? kPackPictures[pack - 1] : nullptr;
}

}  // namespace

InstantPrize* InstantPrize::create(JsonView prize) {
    return makeAndInit<InstantPrize>(prize["id"].asInt(), prize["poolID"].asInt(), prize["eventID"].asInt(),
                                     prize["item"].asString(), prize["qty"].asInt(), prize["weight"].asInt());
}

InstantPrize::InstantPrize(int id, int poolID, int eventID, std::string item, int qty, int weight)
    : prizeId(id), prizePoolId(poolID), prizeEventId(eventID), itemString(std::move(item)), amount(qty), weight(weight) {}

bool InstantPrize::init() {
    if (const char* picture = isCard() ? packPicture(getCardPack()) : currencyPicture(itemString))
        prizeIcon = add(Sprite::create(picture));
    // A card's quantity is the level that it brings.
    amountLabel = addLabel(this, std::to_string(isCard() ? 1 : amount), kAmountStyle, kAmountPosition);
    return true;
}

bool InstantPrize::getInstantPrize() {
    return !std::exchange(isCollected, true);
}

bool InstantPrize::isCard() const {
    return currencyPicture(itemString) == nullptr;
}

int InstantPrize::getCardId() const {
    int id = 0;
    std::from_chars(itemString.data(), itemString.data() + itemString.size(), id);
    return id;
}

int InstantPrize::getCardPack() const {
    const int id = getCardId();
    const JsonView entry = isMagicId(id) ? cached(Document::MagicData)["list"].find("magicID", id)
                                         : cached(Document::HeroData)["list"].find("heroID", id);
    return entry["cardPack"].asInt();
}

}  // namespace qm

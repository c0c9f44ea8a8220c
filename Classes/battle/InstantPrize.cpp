/*
 * Turns one prize from the server's JSON into a node with a picture and an amount, and answers
 * what kind of prize it is. An item string found in the currency table is a currency; any other is
 * read as a card id, looked up in the hero or magic catalogue and shown by its pack. The static
 * lookups work on a bare item string and need no prize object.
 */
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

// Packs count from 1: pack 1 takes index 0 and pack 4 index 3, while 0 or 5 gives null.
const char* packPicture(int pack) {
    return pack >= 1 && pack <= std::ssize(kPackPictures) ? kPackPictures[pack - 1] : nullptr;
}

// from_chars leaves id at 0 when the text does not start with a number or overflows an int, and it
// stops at the first other character, so "12x" gives 12.
int cardIdOf(std::string_view item) {
    int id = 0;
    std::from_chars(item.data(), item.data() + item.size(), id);
    return id;
}

int packOf(int cardId) {
    const JsonView entry = isMagicId(cardId) ? cached(Document::MagicData)["list"].find("magicID", cardId)
                                             : cached(Document::HeroData)["list"].find("heroID", cardId);
    return entry["cardPack"].asInt();
}

}  // namespace

InstantPrize* InstantPrize::create(JsonView prize) {
    return makeAndInit<InstantPrize>(prize["id"].asInt(), prize["poolID"].asInt(), prize["eventID"].asInt(),
                                     prize["item"].asString(), prize["qty"].asInt(), prize["weight"].asInt());
}

InstantPrize::InstantPrize(int id, int poolID, int eventID, std::string item, int qty, int weight)
    : prizeId(id),
      prizePoolId(poolID),
      prizeEventId(eventID),
      itemString(std::move(item)),
      amount(qty),
      weight(weight) {}

bool InstantPrize::init() {
    // prizeIcon stays null when there is no picture, so code that uses it must check.
    if (const char* picture = pictureOf(itemString)) prizeIcon = add(Sprite::create(picture));
    // A card's quantity is the level that it brings.
    amountLabel = addLabel(this, std::to_string(isCard() ? 1 : amount), kAmountStyle, kAmountPosition);
    return true;
}

bool InstantPrize::getInstantPrize() {
    // exchange returns the old value: the first call sees false and returns true, and later calls
    // return false while the flag stays set.
    return !std::exchange(isCollected, true);
}

bool InstantPrize::isCurrency(std::string_view item) {
    return currencyPicture(item) != nullptr;
}

const char* InstantPrize::pictureOf(std::string_view item) {
    return isCurrency(item) ? currencyPicture(item) : packPicture(packOf(cardIdOf(item)));
}

bool InstantPrize::isCard() const {
    // An unknown word such as "abc" counts as a card as well, with id 0.
    return !isCurrency(itemString);
}

int InstantPrize::getCardId() const {
    return cardIdOf(itemString);
}

int InstantPrize::getCardPack() const {
    return packOf(getCardId());
}

}  // namespace qm

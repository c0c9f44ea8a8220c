// What a mail carries: an amount of a currency, or a card.
#pragma once

#include <string>

#include "core/UserEncryptionUtil.h"

namespace qm {

struct Gift {
    std::string kind;  // "coin", "gem", "key", "reroll", "swipe", or a card's id in decimal.
    int quantity = 0;

    int cardId() const { return UserEncryptionUtil::toInteger(kind); }
    bool isCard() const { return cardId() >= 1; }
    bool isMagic() const { return isMagic(cardId()); }
    static bool isMagic(int cardId) { return cardId > 500; }
};

}  // namespace qm

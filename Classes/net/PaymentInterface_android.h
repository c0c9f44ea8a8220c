// The store and the device, through the app's Java part. A purchase ends in its currency's event once the server has
// answered, or in EVENT_PURCHASE_CANCEL or EVENT_PURCHASE_FAIL.
#pragma once

#include <string>

namespace qm {

class PaymentInterface_android {
public:
    static void purchase60Gem();
    static void purchase120Gem();
    static void purchase250Gem();
    static void purchase1000Gem();
    static void purchase1500Coin();
    static void purchase6300Coin();
    static void purchase14500Coin();
    static void purchase35000Coin();
    static void purchase30Key();
    static void purchase30Reroll();

    // The reports arrive later, in the server link.
    static void getPurchasePrice();
    static void getInternetConnection();

    static void linkPlayStore();
    static void linkQuillmarshStore(const std::string& url);
    static void exit();
};

}  // namespace qm

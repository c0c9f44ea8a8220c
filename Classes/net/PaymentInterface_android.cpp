#include "net/PaymentInterface_android.h"

#include "net/Java.h"

namespace qm {

void PaymentInterface_android::purchase60Gem() {
    Java::call("purchase_Diamond_60");
}

void PaymentInterface_android::purchase120Gem() {
    Java::call("purchase_Diamond_120");
}

void PaymentInterface_android::purchase250Gem() {
    Java::call("purchase_Diamond_250");
}

void PaymentInterface_android::purchase1000Gem() {
    Java::call("purchase_Diamond_1000");
}

void PaymentInterface_android::purchase1500Coin() {
    Java::call("purchase_Coins_1500");
}

void PaymentInterface_android::purchase6300Coin() {
    Java::call("purchase_Coins_6300");
}

void PaymentInterface_android::purchase14500Coin() {
    Java::call("purchase_Coins_14500");
}

void PaymentInterface_android::purchase35000Coin() {
    Java::call("purchase_Coins_35000");
}

void PaymentInterface_android::purchase30Key() {
    Java::call("purchase_Keys_30");
}

void PaymentInterface_android::purchase30Reroll() {
    Java::call("purchase_Reroll_30");
}

void PaymentInterface_android::getPurchasePrice() {
    Java::call("getPurchasePrice");
}

void PaymentInterface_android::getInternetConnection() {
    Java::call("getInternetConnection");
}

void PaymentInterface_android::linkPlayStore() {
    Java::call("linkPlayStore");
}

void PaymentInterface_android::exit() {
    Java::call("exit");
}

void PaymentInterface_android::linkQuillmarshStore(const std::string& url) {
    Java::call("linkQuillmarshStore", url);
}

}  // namespace qm

// What the app's Java part calls, from any of its threads. Each export copies its arguments and takes effect on the
// main thread.
#include <jni.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/Settings.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "net/Java.h"
#include "net/PelkoComm.h"

using namespace qm;

namespace {

using BuyCommand = void (PelkoComm::*)(int index, const std::string& signature, const std::string& itemData);

// A pack's call-back: its short name, its log line, and the command that carries its receipt to the server.
struct PurchaseCallback {
    // Points into the export's name, just after its last underscore:
    // Java_com_tallowfen_x_x_purchaseKeys30Callback gives "purchaseKeys30Callback". Being part of
    // a literal, it is still there when the main thread logs it.
    const char* name;
    // A printf format that must take a text, a text and an integer, in this order: the hidden
    // receipt, the note and the number the note starts with.
    const char* logLine;
    BuyCommand buy;
    // The pack's place among those of its own command, counted from 0: the 250 diamonds and the
    // 14500 coins are both 2.
    int index;
};

// The purchase data is the store's receipt, which the log must not hold.
constexpr const char* kHiddenReceipt = "[receipt]";

void withLink(std::function<void(PelkoComm&)> work) {
    Scheduler::runOnMainThread([work = std::move(work)] {
        // The link is looked up when the work runs, not when it is posted, since it may have come
        // or gone in between. Without a link the work is dropped.
        if (PelkoComm* link = PelkoComm::getInstance()) work(*link);
    });
}

// 0 when the text does not start with a number.
int leadingNumber(const std::string& text) {
    const long number = std::strtol(text.c_str(), nullptr, 10);
    // A long has 64 bits on 64-bit devices, so "99999999999" is held at 2147483647 instead of
    // being cut to an unrelated number. "30 keys" gives 30.
    return static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
}

void reportPurchase(JNIEnv* env, PurchaseCallback pack, jstring signature, jstring itemData, jstring note) {
    // Decided from the raw references, because after the conversion a null text and an unreadable
    // one look alike. Only a null one is reported to the link as a cancel.
    const bool cancelled = !signature || !itemData;
    // The texts are converted here, on Java's thread: env belongs to this thread and the
    // references end when the export returns. The lambda then holds plain copies.
    withLink([=, signature = Java::toUtf8(env, signature), itemData = Java::toUtf8(env, itemData),
              note = Java::toUtf8(env, note).value_or("")](PelkoComm& link) {
        debugLog("%s", pack.name);
        if (cancelled) link.purchaseCancel();
        // Past this line both texts are present, which the dereferences in the purchase command
        // rely on.
        if (cancelled || !signature || !itemData) return debugLog("signtureString or itemDataString NULL ");
        debugLog(pack.logLine, kHiddenReceipt, note.c_str(), leadingNumber(note));
        (link.*pack.buy)(pack.index, *signature, *itemData);
    });
}

std::vector<std::string> readStrings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> strings(array ? env->GetArrayLength(array) : 0);
    for (jsize i = 0; i < std::ssize(strings); ++i) {
        const auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        // An element that is null or unreadable becomes "" instead of being left out, so that the
        // ids keep their positions and still match the prices.
        strings[i] = Java::toUtf8(env, element).value_or("");
        // Freed in each round, or the references of a long array would pile up until the export
        // returns.
        env->DeleteLocalRef(element);
    }
    return strings;
}

std::vector<int> readInts(JNIEnv* env, jintArray array) {
    std::vector<int> numbers(array ? env->GetArrayLength(array) : 0);
    // A null array has given an empty vector by now and must not reach JNI.
    if (!numbers.empty()) env->GetIntArrayRegion(array, 0, static_cast<jsize>(numbers.size()), numbers.data());
    return numbers;
}

}  // namespace

extern "C" {

// A pack's call-back gets the store's signature, its purchase data and a third text that is only logged.
#define QM_PURCHASE_CALLBACK(name, command, index, logLine)                                                           \
    JNIEXPORT void JNICALL name(JNIEnv* env, jclass, jstring signature, jstring itemData, jstring note) {             \
        reportPurchase(env, {std::strrchr(#name, '_') + 1, logLine, &PelkoComm::command, index}, signature, itemData, \
                       note);                                                                                         \
    }

// Java finds each export by its name, made of the package com.tallowfen.x, the class x and the
// method, so a rename has to be made on both sides. The index must agree with the order of packs
// that the command expects.
QM_PURCHASE_CALLBACK(Java_com_tallowfen_x_x_purchaseDiamond60Callback, android_buy_gem, 0,
                     "purchaseDiamond60Callback %s %s %i")
QM_PURCHASE_CALLBACK(Java_com_tallowfen_x_x_purchaseDiamond120Callback, android_buy_gem, 1,
                     "purchaseDiamond120Callback %s %s %i")
QM_PURCHASE_CALLBACK(Java_com_tallowfen_x_x_purchaseDiamond250Callback, android_buy_gem, 2,
                     "purchaseDiamond250Callback %s %s %i")
QM_PURCHASE_CALLBACK(Java_com_tallowfen_x_x_purchaseDiamond1000Callback, android_buy_gem, 3,
                     "purchaseDiamond1000Callback %s %s %i")
QM_PURCHASE_CALLBACK(Java_com_tallowfen_x_x_purchaseCoins1500Callback, android_buy_coin, 0,
                     "purchaseCoins1500Callback %s %s %i")
QM_PURCHASE_CALLBACK(Java_com_tallowfen_x_x_purchaseCoins6300Callback, android_buy_coin, 1,
                     "purchaseCoins6300Callback %s %s %i")
QM_PURCHASE_CALLBACK(Java_com_tallowfen_x_x_purchaseCoins14500Callback, android_buy_coin, 2,
                     "purchaseCoins14500Callback %s %s %i")
QM_PURCHASE_CALLBACK(Java_com_tallowfen_x_x_purchaseCoins35000Callback, android_buy_coin, 3,
                     "purchaseCoins35000Callback %s %s %i")
QM_PURCHASE_CALLBACK(Java_com_tallowfen_x_x_purchaseKeys30Callback, android_buy_key, 0,
                     "purchaseKeys30Callback %s %s %i")
QM_PURCHASE_CALLBACK(Java_com_tallowfen_x_x_purchaseReroll30Callback, android_buy_reroll, 0,
                     "purchaseReroll30Callback %s %s %i")

JNIEXPORT void JNICALL Java_com_tallowfen_x_x_purchaseFail(JNIEnv*, jclass) {
    // Java passes no arguments here, so the link learns that a purchase failed but not which pack
    // it was for.
    withLink([](PelkoComm& link) {
        debugLog("android callback purchase fail");
        link.purchaseFail();
    });
}

JNIEXPORT void JNICALL Java_com_tallowfen_x_x_getPurchaseItem(JNIEnv* env, jclass, jobjectArray productIds,
                                                              jintArray pricesMicros, jstring country, jint isInit) {
    withLink([ids = readStrings(env, productIds), prices = readInts(env, pricesMicros),
              country = Java::toUtf8(env, country).value_or(""), isInit](PelkoComm& link) {
        // An id and a price belong together by position, so only complete pairs count: three ids
        // with two prices give 2.
        const int count = static_cast<int>(std::min(ids.size(), prices.size()));
        debugLog("getPurchaseItem size %i", count);
        // Also guards the two calls of front, which an empty vector doesn't allow.
        if (count > 0) {
            debugLog("getPurchaseItem price %i", prices.front());
            debugLog("getPurchaseItem is %s", ids.front().c_str());
        }
        debugLog("getPurchaseItem country %s", country.c_str());
        // The vectors go over at full length, and the longer one may hold more than count entries;
        // count is the limit for reading both.
        link.android_Price_notify(ids, prices, country, count, isInit);
    });
}

JNIEXPORT void JNICALL Java_com_tallowfen_x_x_setInternetConnection(JNIEnv*, jclass, jboolean connected) {
    withLink([connected](PelkoComm& link) {
        debugLog("android callback setInternetConnection %d", connected);
        // JNI's boolean is an 8-bit number, so it is compared with 0 to get a real bool.
        link.setConnected(connected != 0);
    });
}

JNIEXPORT void JNICALL Java_com_tallowfen_x_x_setFacebookLogin(JNIEnv* env, jclass, jstring userId) {
    // Writes to the settings without asking for the link, so a login is kept even while there is
    // none. Both values are set in one task, so other main-thread work doesn't run between them
    // and find the flag without its ID. A null ID is stored as "".
    Scheduler::runOnMainThread([userId = Java::toUtf8(env, userId).value_or("")] {
        Settings::setFlag("isLoginFacebook", true);
        Settings::setString("userID", userId);
        debugLog("android callback setFacebookLogin");
    });
}

JNIEXPORT void JNICALL Java_com_tallowfen_x_x_setFacebookLogout(JNIEnv*, jclass) {
    // Only the flag changes. The "userID" of the last login stays in the settings, so it is the
    // flag that tells whether somebody is logged in.
    Scheduler::runOnMainThread([] {
        Settings::setFlag("isLoginFacebook", false);
        debugLog("android callback setFacebookLogout");
    });
}

}  // extern "C"

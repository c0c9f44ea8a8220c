/*
 * Stores each entry under a scrambled key with a scrambled value. A read tries the current key
 * first and the older form's key second; an entry found there is written under the current key, so
 * the next read finds it at once. Numbers are parsed from the text that comes back.
 */
#include "core/UserEncryptionUtil.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/EncrytionUtil.h"
#include "engine/SettingsStore.h"

namespace qm {
namespace {

const std::string kMissing = "No data can pair with this key";

std::string scrambled(std::string text, const char* passPhrase) {
    EncrytionUtil::XORM_ENCRYPT_SP(text, passPhrase);
    return text;
}

std::string upgradeOlderEntry(SettingsStore& store, const char* key, const char* passPhrase) {
    std::string olderKey = key;
    EncrytionUtil::Encryt_v1(olderKey, passPhrase);
    std::string value = store.get(olderKey, kMissing);
    if (value == kMissing) return "";

    EncrytionUtil::Decrpt_v1(value, passPhrase);
    // The older entry stays in the store, but is not read again while the current one exists.
    UserEncryptionUtil::setStringForKey(&store, key, value.c_str(), passPhrase);
    return value;
}

}  // namespace

void UserEncryptionUtil::setStringForKey(SettingsStore* store, const char* key, const char* value,
                                         const char* passPhrase) {
    if (!store) return;
    store->set(scrambled(key, passPhrase), scrambled(value, passPhrase));
    store->flush();
}

std::string UserEncryptionUtil::getStringForKey(SettingsStore* store, const char* key, const char* passPhrase) {
    if (!store) return "";
    std::string value = store->get(scrambled(key, passPhrase), kMissing);
    if (value == kMissing) return upgradeOlderEntry(*store, key, passPhrase);

    // A value that cannot be unscrambled stays as it was stored, so an empty one comes back empty.
    EncrytionUtil::XORM_DECRYPT_SP(value, passPhrase);
    return value;
}

int UserEncryptionUtil::getIntegerForKey(SettingsStore* store, const char* key, const char* passPhrase) {
    return toInteger(getStringForKey(store, key, passPhrase));
}

int UserEncryptionUtil::getBoolForKey(SettingsStore* store, const char* key, const char* passPhrase) {
    return getIntegerForKey(store, key, passPhrase);
}

int UserEncryptionUtil::toInteger(const std::string& value) {
    // "12abc" gives 12 and "99999999999" gives 2147483647; the clamp has to come before the cast
    // to int.
    return static_cast<int>(std::clamp<long long>(std::strtoll(value.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

}  // namespace qm

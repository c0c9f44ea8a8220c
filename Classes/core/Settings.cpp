/*
 * Wraps the scrambled store with a memory of the last value read for each key. Reads compare the
 * stored scrambled text with the remembered one and unscramble only on a difference or an absent
 * key, so writes go straight to the store and need not touch the memory.
 */
#include "core/Settings.h"

#include <unordered_map>

#include "core/Config.h"
#include "core/EncrytionUtil.h"
#include "core/UserEncryptionUtil.h"
#include "engine/SettingsStore.h"

namespace qm {
namespace {

// Scrambled text has only the letters 'a' to 'p', so this cannot be taken for a stored value.
const std::string kAbsent = "-";

struct LastRead {
    std::string scrambledKey;
    std::string scrambledValue;
    std::string value;
};

// Screens read settings every frame. A value is unscrambled, and a damaged one logged, only when it has changed.
const std::string& read(const std::string& key) {
    static std::unordered_map<std::string, LastRead> lastReads;
    const auto [entry, isFirstRead] = lastReads.try_emplace(key);
    LastRead& last = entry->second;
    if (isFirstRead) {
        last.scrambledKey = key;
        EncrytionUtil::XORM_ENCRYPT_SP(last.scrambledKey, Config::passPhrase());
    }

    SettingsStore* store = SettingsStore::shared();
    std::string stored = store->get(last.scrambledKey, kAbsent);
    // An absent key is looked up in full each time, since that is what finds an entry in the older
    // form.
    if (stored != last.scrambledValue || stored == kAbsent) {
        last.value = UserEncryptionUtil::getStringForKey(store, key.c_str(), Config::passPhrase());
        last.scrambledValue = std::move(stored);
    }
    return last.value;
}

}  // namespace

std::string Settings::getString(const std::string& key) {
    return read(key);
}

int Settings::getInt(const std::string& key) {
    return UserEncryptionUtil::toInteger(read(key));
}

bool Settings::getFlag(const std::string& key) {
    return getInt(key) != 0;
}

void Settings::setString(const std::string& key, const std::string& value) {
    UserEncryptionUtil::setStringForKey(SettingsStore::shared(), key.c_str(), value.c_str(), Config::passPhrase());
}

void Settings::setInt(const std::string& key, std::int64_t value) {
    setString(key, std::to_string(value));
}

void Settings::setFlag(const std::string& key, bool value) {
    setInt(key, value ? 1 : 0);
}

void Settings::increase(const std::string& key, int amount) {
    // Adding in 64 bits keeps 2147483647 + 1 from overflowing; the sum is stored, and getInt reads
    // it back as 2147483647.
    setInt(key, std::int64_t{getInt(key)} + amount);
}

int storedLanguage() {
    // A language never stored reads as 0, which is kEnglish.
    return Settings::getInt("language");
}

}  // namespace qm

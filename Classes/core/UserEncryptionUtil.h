// Reads and writes a settings store with scrambled keys and values. Every value is text, and a missing one reads as ""
// or 0. The store may be null. Most code goes through Settings.
#pragma once

#include <string>

namespace qm {

class SettingsStore;

class UserEncryptionUtil {
public:
    // Flushes the store before it returns.
    static void setStringForKey(SettingsStore* store, const char* key, const char* value, const char* passPhrase);

    // An entry found only in the older form is written back in the current one.
    static std::string getStringForKey(SettingsStore* store, const char* key, const char* passPhrase);
    static int getIntegerForKey(SettingsStore* store, const char* key, const char* passPhrase);
    static int getBoolForKey(SettingsStore* store, const char* key, const char* passPhrase);

    // The number that a value starts with; 0 if there is none, and the nearest integer if it is too large.
    static int toInteger(const std::string& value);
};

}  // namespace qm

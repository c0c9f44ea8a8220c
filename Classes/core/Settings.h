// The game's everyday way into the scrambled store: the shared store, the configured pass phrase, decimal numbers.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

namespace Settings {
std::string getString(const std::string& key);
int getInt(const std::string& key);
bool getFlag(const std::string& key);

void setString(const std::string& key, const std::string& value);
void setInt(const std::string& key, std::int64_t value);
void setFlag(const std::string& key, bool value);
void increase(const std::string& key, int amount = 1);
}  // namespace Settings

constexpr int kEnglish = 0;
constexpr int kChinese = 1;

int storedLanguage();
inline bool isChinese() {
    return storedLanguage() != kEnglish;
}

}  // namespace qm

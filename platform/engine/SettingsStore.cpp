/*
 * Keeps string pairs in memory and saves them whole to one text file. open() replaces the shared
 * store's contents with what parse() reads, set() only marks a change, and flush() writes it, so
 * values set since the last flush() are lost when the program ends.
 */
#include "engine/SettingsStore.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"

namespace qm {
namespace {

using Values = std::map<std::string, std::string>;

// Between these two lines, keys and values alternate, each as "<length>:<bytes>\n".
constexpr std::string_view kFirstLine = "settings 1\n";
constexpr std::string_view kLastLine = "end\n";

// The bytes "ab" become 2:ab and a line end. Because the length comes first, the bytes may hold
// colons and line ends themselves.
std::string field(const std::string& bytes) {
    return std::to_string(bytes.size()) + ':' + bytes + '\n';
}

std::optional<std::string> takeField(std::string_view& text) {
    size_t length = 0;
    const auto [digitsEnd, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    text.remove_prefix(digitsEnd - text.data());
    if (error != std::errc() || !text.starts_with(':')) return std::nullopt;
    text.remove_prefix(1);
    // A length that reaches past the text is refused before text[length] is read.
    if (length >= text.size() || text[length] != '\n') return std::nullopt;
    std::string bytes(text.substr(0, length));
    text.remove_prefix(length + 1);
    return bytes;
}

std::optional<Values> parse(std::string_view text) {
    if (!text.starts_with(kFirstLine)) return std::nullopt;
    text.remove_prefix(kFirstLine.size());
    Values values;
    // Only a rest that equals the last line ends the loop, so a file that was cut short is refused
    // whole. Of a repeated key the last value counts.
    while (text != kLastLine) {
        const auto key = takeField(text);
        const auto value = takeField(text);
        if (!key || !value) return std::nullopt;
        values[*key] = *value;
    }
    return values;
}

void setAside(const std::string& file) {
    std::string aside = file + ".damaged";
    for (int number = 2; Files::exists(aside); ++number) aside = file + ".damaged" + std::to_string(number);
    const bool moved = std::rename(file.c_str(), aside.c_str()) == 0;
    errorLog("The settings file %s is damaged and %s %s", file.c_str(), moved ? "is now" : "cannot be moved to",
             aside.c_str());
}

}  // namespace

void SettingsStore::open(const std::string& file) {
    SettingsStore& store = *shared() = SettingsStore();
    std::error_code ignored;
    store.file_ = std::filesystem::absolute(file, ignored).string();
    if (!Files::exists(store.file_)) return;
    // A file that cannot be read counts as empty text, which lacks the first line, so it is set
    // aside too.
    if (auto values = parse(Files::read(store.file_).value_or(""))) {
        store.values_ = std::move(*values);
    } else {
        setAside(store.file_);
    }
}

SettingsStore* SettingsStore::shared() {
    static SettingsStore store;
    return &store;
}

std::string SettingsStore::get(const std::string& key, const std::string& fallback) const {
    const auto entry = values_.find(key);
    return entry == values_.end() ? fallback : entry->second;
}

void SettingsStore::set(const std::string& key, const std::string& value) {
    const auto [entry, added] = values_.try_emplace(key, value);
    changed_ = changed_ || added || entry->second != value;
    entry->second = value;
}

void SettingsStore::flush() {
    if (!changed_ || file_.empty()) return;
    std::string text(kFirstLine);
    for (const auto& [key, value] : values_) text += field(key) + field(value);
    text += kLastLine;
    // A failed write leaves the change marked, and the next flush() tries again.
    changed_ = !Files::write(file_, text);
}

}  // namespace qm

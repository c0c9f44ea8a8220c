/*
 * Walks a text once from left to right, replacing placeholders with values taken strictly in
 * order, and offers small helpers for line breaks and UTF-8 characters. Filled values go to the
 * result and are not scanned again, so a value that contains "%d" stays as it is.
 */
#include "core/Placeholders.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace qm {
namespace {

constexpr int kDefaultPrecision = 6;

struct Filled {
    std::string text;
    std::size_t placeholderLength;
};

std::string withPrecision(double number, int precision) {
    std::string text(std::snprintf(nullptr, 0, "%.*f", precision, number), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", precision, number);
    return text;
}

// Each of these gives the value as text, if `rest` starts with a placeholder of its kind.
std::optional<Filled> fill(std::string_view rest, int number) {
    if (!rest.starts_with("%d") && !rest.starts_with("%i")) return std::nullopt;
    return Filled{std::to_string(number), 2};
}

std::optional<Filled> fill(std::string_view rest, const std::string& text) {
    if (!rest.starts_with("%s")) return std::nullopt;
    return Filled{text, 2};
}

std::optional<Filled> fill(std::string_view rest, double number) {
    if (rest.starts_with("%f")) return Filled{withPrecision(number, kDefaultPrecision), 2};
    if (rest.starts_with("%.f")) return Filled{withPrecision(number, 0), 3};
    // One digit of precision is accepted, so "%.2f" is filled and "%.10f" stays in the text.
    if (rest.size() >= 4 && rest.starts_with("%.") && rest[2] >= '0' && rest[2] <= '9' && rest[3] == 'f') {
        return Filled{withPrecision(number, rest[2] - '0'), 4};
    }
    return std::nullopt;
}

}  // namespace

std::string fillPlaceholders(std::string_view text, std::initializer_list<Placeholder> values) {
    std::string result;
    const Placeholder* next = values.begin();
    const auto fillNext = [&]() -> std::optional<Filled> {
        if (next == values.end()) return std::nullopt;
        // The next value's kind picks the overload, and a placeholder of another kind is copied as
        // text: "%s has %d" with 5 gives "%s has 5".
        return std::visit([&](const auto& value) { return fill(text, value); }, *next);
    };
    while (!text.empty()) {
        if (const auto filled = fillNext()) {
            result += filled->text;
            text.remove_prefix(filled->placeholderLength);
            ++next;
        } else {
            result += text.front();
            // "%%d" becomes "%d" and uses up no value, because both percent signs are passed over
            // here after one was copied.
            text.remove_prefix(text.starts_with("%%") ? 2 : 1);
        }
    }
    return result;
}

std::string breakAtHash(std::string text) {
    if (const std::size_t hash = text.find('#'); hash != std::string::npos) text[hash] = '\n';
    return text;
}

std::string breakAfterComma(std::string text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return text;
    // With the comma last, this reads the string's terminator, which is allowed, and the break is
    // appended.
    const bool blankFollows = text[comma + 1] == ' ';
    return text.replace(comma + 1, blankFollows ? 1 : 0, "\n");
}

std::size_t firstCharacterBytes(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text.front());
    // The lead byte of UTF-8 tells the length: 0xE4 means 3. A text cut short gives only the bytes
    // it has.
    const std::size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(bytes, text.size());
}

}  // namespace qm

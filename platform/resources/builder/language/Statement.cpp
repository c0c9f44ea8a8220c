/*
 * Converts between text and numbers, and takes arguments out of a statement. Arguments deletes
 * what it hands out from its own copies of the words and options. It refers to the statement
 * itself for messages, so the statement has to outlive it.
 */
#include "language/Statement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace art {

void Statement::failMisplaced(const std::string& message) const {
    // A template turns the options that it does not know into a group, which only a drawing can hold.
    if (keyword != "group" || options.empty()) fail(message);
    throw Error(where, "there is no option \"" + options.front().first + "\" here");
}

std::optional<double> toNumber(const std::string& text) {
    // "-$x" may well put a minus before a negative number.
    const size_t start = std::min(text.find_first_not_of("+-"), text.size());
    // An odd count of minus signs negates: "--5" is 5 and "+-5" is -5. The signs are skipped
    // because `from_chars` accepts no plus.
    const bool negative = std::count(text.begin(), text.begin() + start, '-') % 2 == 1;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // The whole text has to be used up, so "3px" is refused, as are "inf" and an empty text.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::string toText(double number) {
    char text[32];
    // Rounds to four decimals, so 0.1 + 0.2 is written as 0.3. Adding 0.0 turns a negative zero,
    // which would print as "-0", into a plain one.
    std::snprintf(text, sizeof text, "%.10g", std::round(number * 1e4) / 1e4 + 0.0);
    return text;
}

Arguments::Arguments(const Statement& statement)
    : statement_(statement), words_(statement.words), options_(statement.options) {}

bool Arguments::flag(const std::string& name) {
    // Removes repeated flags too, so `finish` does not report them.
    return std::erase(words_, name) > 0;
}

std::string Arguments::word(const std::string& meaning) {
    if (words_.empty()) fail("needs " + meaning);
    std::string first = std::move(words_.front());
    words_.erase(words_.begin());
    return first;
}

std::vector<std::string> Arguments::remainingWords() {
    return std::exchange(words_, {});
}

std::optional<std::string> Arguments::option(const std::string& name) {
    std::optional<std::string> last;
    for (const auto& [key, value] : options_) {
        // The last of several options with the same name wins, and the earlier ones are removed
        // with it.
        if (key == name) last = value;
    }
    std::erase_if(options_, [&](const auto& option) { return option.first == name; });
    return last;
}

double Arguments::numberOption(const std::string& name, double fallback) {
    const auto text = option(name);
    return text ? number(*text) : fallback;
}

Pair Arguments::pairOption(const std::string& name, Pair fallback) {
    const auto text = option(name);
    return text ? pair(*text) : fallback;
}

double Arguments::number(const std::string& text) const {
    const auto value = toNumber(text);
    if (!value) fail("\"" + text + "\" is not a number");
    return *value;
}

Pair Arguments::pair(const std::string& text) const {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return {number(text), number(text)};
    // Splits at the first comma, so "1,2,3" fails on "2,3".
    return {number(text.substr(0, comma)), number(text.substr(comma + 1))};
}

void Arguments::finish() const {
    if (!words_.empty()) fail("has no use for \"" + words_.front() + "\"");
    if (!options_.empty()) fail("has no option \"" + options_.front().first + "\"");
}

}  // namespace art

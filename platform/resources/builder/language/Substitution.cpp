/*
 * Works out the text of one word: quotes are dropped, variables replaced and bracketed arithmetic
 * calculated. `substitute` scans the word and gives a bracketed part to a Calculator, which
 * evaluates while it reads. Both find variables through the callback they are given and move a
 * position forward through `readVariable`. The errors thrown here name no file or line, so the
 * caller has to add them.
 */
#include "language/Substitution.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>

#include "language/Parser.h"

namespace art {
namespace {

size_t endOfName(const std::string& text, size_t at) {
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_')) ++at;
    return at;
}

// A pair has the members x and y.
std::optional<std::string> member(const std::string& name, const std::string& field, const Variables& variables) {
    // A variable stored under the full dotted name, such as a table column, goes before the half
    // of a pair.
    if (auto value = variables(name + "." + field)) return value;
    const auto pair = field == "x" || field == "y" ? variables(name) : std::nullopt;
    if (!pair) return std::nullopt;
    const size_t comma = pair->find(',');
    if (comma == std::string::npos) return pair;
    // For "3,4" the member x is 3 and y is 4.
    return field == "x" ? pair->substr(0, comma) : pair->substr(comma + 1);
}

// Reads "name", "name.member" or either in braces, and moves past it.
std::string readVariable(const std::string& text, size_t& at, const Variables& variables) {
    const bool braces = text[at] == '{';
    const size_t start = at + braces;
    at = endOfName(text, start);
    const std::string name = text.substr(start, at - start);
    std::optional<std::string> value;
    if (text[at] == '.') {
        const size_t end = endOfName(text, at + 1);
        value = member(name, text.substr(at + 1, end - at - 1), variables);
        // The dot is consumed if the member exists. Otherwise "$name.png" yields the value of
        // name, and ".png" remains as text.
        if (value) at = end;
    }
    if (!value) value = variables(name);
    if (!value) throw std::invalid_argument("there is no variable \"" + name + "\"");
    // The position moves past the closing brace if one was opened, and stays put otherwise.
    if (braces && text[at++] != '}') throw std::invalid_argument("a brace is not closed in " + text);
    return *value;
}

// Precedence follows from the calls: `comparison` asks `sum`, `sum` asks `product`, and `product`
// asks `factor`, which returns to `comparison` for a bracket.
class Calculator {
public:
    Calculator(const std::string& text, const Variables& variables) : text_(text), variables_(variables) {}

    double result() {
        // The text is a single bracketed expression, so one factor covers it. A result such as
        // that of (1/0) is refused below.
        const double value = factor();
        if (!std::isfinite(value)) throw std::invalid_argument(text_ + " has no finite value");
        return value;
    }

private:
    // Skips spaces, then moves past the token if it is next. A mismatch consumes nothing else, so
    // tokens can be tried in turn.
    bool accept(const char* token) {
        while (text_[at_] == ' ') ++at_;
        const size_t length = std::strlen(token);
        if (text_.compare(at_, length, token) != 0) return false;
        at_ += length;
        return true;
    }

    [[noreturn]] void fail() const { throw std::invalid_argument("cannot work out " + text_); }

    double comparison() {
        const double left = sum();
        // The longer tokens are tried first, since "<" would also match the start of "<=". A
        // comparison yields 1 or 0.
        if (accept("<=")) return left <= sum();
        if (accept(">=")) return left >= sum();
        if (accept("==")) return left == sum();
        if (accept("!=")) return left != sum();
        if (accept("<")) return left < sum();
        if (accept(">")) return left > sum();
        return left;
    }

    double sum() {
        // Looping keeps the order from left to right: 8 - 3 - 2 is 5 - 2, which is 3.
        for (double value = product();;) {
            if (accept("+")) {
                value += product();
            } else if (accept("-")) {
                value -= product();
            } else {
                return value;
            }
        }
    }

    double product() {
        for (double value = factor();;) {
            if (accept("*")) {
                value *= factor();
            } else if (accept("/")) {
                value /= factor();
            } else if (accept("%")) {
                // `fmod` keeps the sign of the left side, so -7 % 3 is -1.
                value = std::fmod(value, factor());
            } else {
                return value;
            }
        }
    }

    double factor() {
        if (accept("-")) return -factor();
        if (accept("(")) return argument(")");
        // The attempts above have skipped the spaces, so the position is at the operand's first
        // character.
        if (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.') {
            size_t length = 0;
            const double value = std::stod(text_.substr(at_), &length);
            at_ += length;
            return value;
        }
        // Function tokens include their bracket, so a variable called sin or minimum is still read
        // as a variable.
        if (const auto value = function()) return *value;
        // The dollar is optional within arithmetic: (w + 1) and ($w + 1) are the same.
        accept("$");
        if (text_[at_] != '{' && endOfName(text_, at_) == at_) fail();
        const std::string value = readVariable(text_, at_, variables_);
        const auto number = toNumber(value);
        if (!number) throw std::invalid_argument("\"" + value + "\" is not a number in " + text_);
        return *number;
    }

    // Reads up to the closer, for plain brackets as well as for functions.
    double argument(const char* closer) {
        const double value = comparison();
        if (!accept(closer)) fail();
        return value;
    }

    std::optional<double> function() {
        // Angles are in degrees, so sin(90) is 1.
        constexpr double kDegree = std::numbers::pi / 180;
        if (accept("sin(")) return std::sin(argument(")") * kDegree);
        if (accept("cos(")) return std::cos(argument(")") * kDegree);
        if (accept("abs(")) return std::abs(argument(")"));
        if (accept("floor(")) return std::floor(argument(")"));
        if (accept("sqrt(")) return std::sqrt(argument(")"));
        // Depends on the argument alone, so a description gets the same fractions, from 0 to below
        // 1, on each run.
        if (accept("random(")) return std::fmod(std::abs(std::sin(argument(")") * 12.9898 + 4.1) * 43758.5453), 1);
        const bool least = accept("min(");
        // With neither name present, the empty result sends `factor` on to look for a variable.
        if (!least && !accept("max(")) return std::nullopt;
        const double first = argument(",");
        const double second = argument(")");
        return least ? std::min(first, second) : std::max(first, second);
    }

    // A reference, so the text has to outlive the Calculator. The temporary in `substitute` lasts
    // until its full expression ends.
    const std::string& text_;
    const Variables& variables_;
    size_t at_ = 0;
};

}  // namespace

std::string substitute(const std::string& word, const Variables& variables) {
    std::string value;
    bool quoted = false;
    for (size_t at = 0; at < word.size();) {
        // Behind the last character a std::string yields a null character, so a "$" at the end is
        // copied as it stands.
        const char next = word[at + 1];
        if (word[at] == '"') {
            quoted = !quoted;
            ++at;
        } else if ((word[at] == '(' && !quoted) || (word[at] == '$' && next == '(')) {
            // Within quotes a bare bracket is plain text and "$(" is needed: "(1+2)" stays, while
            // "$(1+2)" becomes 3.
            const size_t open = word.find('(', at);
            const size_t close = closingBracket(word, open);
            if (close == std::string::npos) throw std::invalid_argument("a bracket is not closed in " + word);
            value += toText(Calculator(word.substr(open, close - open + 1), variables).result());
            at = close + 1;
        } else if (word[at] == '$' && (next == '{' || std::isalpha(static_cast<unsigned char>(next)))) {
            // Variables are replaced within quotes too. The position has to pass the dollar first,
            // as `readVariable` expects a name or a brace.
            value += readVariable(word, ++at, variables);
        } else {
            value += word[at++];
        }
    }
    return value;
}

}  // namespace art

// The statements of a description, and typed access to their arguments.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace art {

// A mistake in a description. Its text begins with the file and the line.
struct Error : std::runtime_error {
    Error(const std::string& where, const std::string& message) : std::runtime_error(where + ": " + message) {}
};

struct Pair {
    double x = 0;
    double y = 0;
};

struct Statement;
using Block = std::vector<Statement>;
using Options = std::vector<std::pair<std::string, std::string>>;

struct Statement {
    std::string where;
    std::string keyword;
    std::vector<std::string> words;
    Options options;
    Block block;

    [[noreturn]] void fail(const std::string& message) const { throw Error(where, keyword + ": " + message); }
    // For a statement that does not belong where it stands.
    [[noreturn]] void failMisplaced(const std::string& message) const;
};

std::optional<double> toNumber(const std::string& text);
std::string toText(double number);

// Hands out the arguments of a statement one by one, so that whatever nobody asked for can be reported.
class Arguments {
public:
    explicit Arguments(const Statement& statement);

    // Flags are to be taken before the words, among which they stand.
    bool flag(const std::string& name);

    bool hasWord() const { return !words_.empty(); }
    std::string word(const std::string& meaning);
    std::vector<std::string> remainingWords();

    std::optional<std::string> option(const std::string& name);
    double numberOption(const std::string& name, double fallback);
    Pair pairOption(const std::string& name, Pair fallback);

    double number(const std::string& text) const;
    // One number stands for both.
    Pair pair(const std::string& text) const;

    // Fails if an argument is left over.
    void finish() const;
    [[noreturn]] void fail(const std::string& message) const { statement_.fail(message); }

private:
    const Statement& statement_;
    std::vector<std::string> words_;
    Options options_;
};

}  // namespace art

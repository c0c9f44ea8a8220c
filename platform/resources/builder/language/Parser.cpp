/*
 * Builds nested statements in two steps: text is cut into lines of words, and these are then
 * nested by indentation and colons. `readLines` notes the indent and joins continued lines.
 * `parseLine` returns the block that deeper lines belong to, and `parseBlock` calls itself to fill
 * it.
 */
#include "language/Parser.h"

#include <cctype>
#include <span>
#include <sstream>

namespace art {
namespace {

struct Line {
    std::string where;
    size_t indent = 0;
    std::vector<std::string> words;
};

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c));
}

size_t endOfWord(const std::string& text, size_t at, const std::string& where) {
    // A semicolon is a word of its own, even without spaces around it.
    if (text[at] == ';') return at + 1;
    for (; at < text.size() && !isSpace(text[at]) && text[at] != ';'; ++at) {
        // Jumps to the closing quote, which the loop then steps past, so name="a b;c" stays one
        // word.
        if (text[at] == '"') {
            at = text.find('"', at + 1);
            if (at == std::string::npos) throw Error(where, "a quote is not closed");
        } else if (text[at] == '(') {
            at = closingBracket(text, at);
            if (at == std::string::npos) throw Error(where, "a bracket is not closed");
        }
    }
    return at;
}

void appendWords(const std::string& text, Line& line) {
    for (size_t at = 0; at < text.size();) {
        if (isSpace(text[at])) {
            ++at;
            continue;
        }
        // "# note" starts a comment, but "#" directly before a hexadecimal digit starts a word.
        const bool comment = text[at] == '#' && !std::isxdigit(static_cast<unsigned char>(text[at + 1]));
        if (comment) return;
        const size_t end = endOfWord(text, at, line.where);
        line.words.push_back(text.substr(at, end - at));
        at = end;
    }
}

std::vector<Line> readLines(const std::string& source, const std::string& fileName) {
    std::vector<Line> lines;
    std::istringstream input(source);
    bool continued = false;
    int number = 0;
    for (std::string text; std::getline(input, text);) {
        ++number;
        // A continued line adds to the entry before it, so the joined words keep the first line's
        // place and indent.
        if (!continued) lines.push_back({fileName + ":" + std::to_string(number), text.find_first_not_of(" \t")});
        auto& words = lines.back().words;
        appendWords(text, lines.back());
        continued = !words.empty() && words.back() == "\\";
        if (continued) words.pop_back();
    }
    // Blank and comment lines go before their indent can affect the nesting.
    std::erase_if(lines, [](const Line& line) { return line.words.empty(); });
    return lines;
}

void addArgument(Statement& statement, const std::string& word) {
    size_t end = 0;
    while (std::isalnum(static_cast<unsigned char>(word[end])) || word[end] == '_') ++end;
    // "size=3" is an option, while "2x=3" and "$a=3" stay words because they do not start with a
    // letter.
    if (std::isalpha(static_cast<unsigned char>(word[0])) && word[end] == '=') {
        statement.options.emplace_back(word.substr(0, end), word.substr(end + 1));
    } else {
        statement.words.push_back(word);
    }
}

// Appends the statements of one line, and returns the block that the lines below it belong to.
Block& parseLine(std::span<const std::string> words, const std::string& where, Block& into) {
    Statement* statement = nullptr;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == ";") {
            statement = nullptr;
        } else if (!statement) {
            statement = &into.emplace_back(Statement{.where = where, .keyword = words[i]});
        } else if (words[i] == ":") {
            Block& inner = parseLine(words.subspan(i + 1), where, statement->block);
            // In "a : b" deeper lines belong to b. In "a : b; c" no single inner statement can
            // claim them, so they belong to a.
            return statement->block.size() == 1 ? inner : statement->block;
        } else {
            addArgument(*statement, words[i]);
        }
    }
    // After a closing ";" no statement is open, and deeper lines join the surrounding block.
    return statement ? statement->block : into;
}

void parseBlock(const std::vector<Line>& lines, size_t& next, Block& into) {
    const size_t indent = lines[next].indent;
    while (next < lines.size() && lines[next].indent >= indent) {
        const Line& line = lines[next++];
        // The call below consumes deeper lines, so one met here lies between two levels, as the
        // third of the indents 0, 4, 2.
        if (line.indent > indent) throw Error(line.where, "the indentation matches no line above");
        Block& inner = parseLine(line.words, line.where, into);
        if (next < lines.size() && lines[next].indent > indent) parseBlock(lines, next, inner);
    }
}

}  // namespace

// Counts nested pairs: in "(a(b))" the bracket at 0 is closed at 5.
size_t closingBracket(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at) {
        if (text[at] == '(') ++depth;
        if (text[at] == ')' && --depth == 0) return at;
    }
    return std::string::npos;
}

Block parse(const std::string& text, const std::string& fileName) {
    const auto lines = readLines(text, fileName);
    Block block;
    // `parseBlock` stops at a line shallower than its first, so a text that begins indented can
    // need another round.
    for (size_t next = 0; next < lines.size();) parseBlock(lines, next, block);
    return block;
}

}  // namespace art

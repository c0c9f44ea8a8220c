/*
 * Turns parsed statements into plain ones by walking a block in order and appending the results to
 * an output block. Names live in a chain of scopes, searched from the innermost outwards to the
 * library's. `expand` deals with definitions and conditions and passes the rest to
 * `expandStatement`, which runs the other built-in words, calls templates and keeps what remains.
 * Closures point into the parsed files and into scopes on the call stack, so both have to stay in
 * place while the expansion runs.
 */
#include "language/Expander.h"

#include <algorithm>
#include <deque>
#include <map>
#include <span>

#include "Files.h"
#include "language/Parser.h"
#include "language/Substitution.h"

namespace art {
namespace {

// The 65th nested call fails, so a template that keeps calling itself ends with a message.
constexpr int kDeepestTemplate = 64;

struct Scope;
using Row = std::map<std::string, std::string>;

// A statement whose block is expanded later, with the names that it sees.
struct Closure {
    const Statement* statement = nullptr;
    // The scope in which the statement was written, not the one that uses it, so a template sees
    // the names around its definition.
    const Scope* scope = nullptr;
};

struct Scope {
    const Scope* parent = nullptr;
    std::map<std::string, std::string> variables;
    std::map<std::string, Closure> templates;
    std::map<std::string, std::vector<Row>> tables;
    // Set for the scope of a template call and empty in other scopes, which is how "contents"
    // recognises the call it belongs to.
    Closure caller;

    // Takes a pointer to one of the maps, so that variables, templates and tables share one
    // lookup. The nearest scope wins, and null means that no scope up to the root has the name.
    template <typename Value>
    const Value* find(std::map<std::string, Value> Scope::*names, const std::string& name) const {
        const auto found = (this->*names).find(name);
        if (found != (this->*names).end()) return &found->second;
        return parent ? parent->find(names, name) : nullptr;
    }
};

bool holds(const Statement& condition) {
    const auto& words = condition.words;
    // A lone word counts as true unless it is "0", empty or "none".
    if (words.size() == 1) return words[0] != "0" && !words[0].empty() && words[0] != "none";
    if (words.size() != 3 || (words[1] != "==" && words[1] != "!=")) condition.fail("needs A, A == B or A != B");
    // Words are compared as text, so 1 and 1.0 differ.
    return (words[0] == words[2]) == (words[1] == "==");
}

// Spells out ranges such as 1..6.
std::vector<std::string> loopValues(std::span<const std::string> words) {
    std::vector<std::string> values;
    for (const auto& word : words) {
        const size_t dots = word.find("..");
        const auto first = toNumber(word.substr(0, dots));
        const auto last = dots == std::string::npos ? std::nullopt : toNumber(word.substr(dots + 2));
        // A word that is no range, or whose ends are not both numbers, stays a single value.
        if (!first || !last) {
            values.push_back(word);
            continue;
        }
        // Steps by one from the first number: 0.5..2 gives 0.5 and 1.5, and 3..1 gives nothing.
        for (double value = *first; value <= *last; ++value) values.push_back(toText(value));
    }
    return values;
}

// The variables of each round of a loop.
std::vector<Row> rounds(const Statement& loop, const Scope& scope) {
    const auto in = std::find(loop.words.begin(), loop.words.end(), "in");
    if (in == loop.words.begin() || in == loop.words.end()) loop.fail("needs NAME in VALUES");
    const std::span names(loop.words.begin(), in);
    const auto values = loopValues({in + 1, loop.words.end()});
    std::vector<Row> result;
    // A lone "@name" walks the rows of a table instead. In "row in @sizes" a column w becomes the
    // variable row.w.
    if (values.size() == 1 && values[0].starts_with('@')) {
        const auto* table = scope.find(&Scope::tables, values[0].substr(1));
        if (!table) loop.fail("there is no table " + values[0]);
        for (const Row& row : *table) {
            Row& round = result.emplace_back();
            for (const auto& [column, value] : row) round[names[0] + "." + column] = value;
        }
    } else {
        if (values.size() % names.size() != 0) loop.fail("the last round lacks a value");
        result.resize(values.size() / names.size());
        // Deals the values out in turn: "a b in 1 2 3 4" makes two rounds, a=1 b=2 and a=3 b=4.
        for (size_t i = 0; i < values.size(); ++i) result[i / names.size()][names[i % names.size()]] = values[i];
    }
    for (size_t i = 0; i < result.size(); ++i) {
        // `emplace` leaves an existing entry alone, so a table column called index keeps its own
        // value.
        for (const auto& name : names) result[i].emplace(name + ".index", std::to_string(i));
    }
    return result;
}

class Expander {
public:
    explicit Expander(std::filesystem::path library) : library_(std::move(library)) {}

    Description read(const std::filesystem::path& file) {
        use("prelude");
        // The file's scope lies beneath the library's, so it sees the prelude's names without
        // adding its own to them.
        Scope scope{.parent = &libraryScope_};
        expand(load(file), scope, description_.statements);
        // Moves the result out, so an Expander is good for one read.
        return std::move(description_);
    }

private:
    const Block& load(const std::filesystem::path& file) {
        // Recorded before the file is expanded, so a library file that leads back to itself
        // through `use` is found here and not loaded again.
        description_.sources.push_back(file);
        const auto name = file.parent_path() == library_ ? library_.filename() / file.filename() : file;
        return files_.emplace_back(parse(readFile(file), name));
    }

    // Expands a library file once, into the library's scope. Its plain statements go to the top
    // level of the output, even if the "use" stands inside a block.
    void use(const std::string& name) {
        const auto file = library_ / (name + ".art");
        if (std::ranges::count(description_.sources, file) > 0) return;
        expand(load(file), libraryScope_, description_.statements);
    }

    // A mistake inside a template is most likely its user's, so that line is named first.
    std::string placeOf(const Statement& written) const {
        // Of nested calls the outermost is named and those between are left out, as in "a.art:9:
        // through b.art:4".
        return calls_.empty() ? written.where : calls_.front() + ": through " + written.where;
    }

    // `substitute` knows neither scopes nor places, so it gets the lookup from here, and its
    // complaint is given the line of the statement.
    std::string valueOf(const std::string& word, const Statement& written, const Scope& scope) const {
        try {
            return substitute(word, [&](const std::string& name) {
                const auto* value = scope.find(&Scope::variables, name);
                return value ? std::optional(*value) : std::nullopt;
            });
        } catch (const std::invalid_argument& mistake) {
            throw Error(placeOf(written), mistake.what());
        }
    }

    // The statement with its words worked out, and without its block.
    Statement headOf(const Statement& written, const Scope& scope) const {
        Statement head{.where = placeOf(written), .keyword = valueOf(written.keyword, written, scope)};
        for (const auto& word : written.words) head.words.push_back(valueOf(word, written, scope));
        for (const auto& [name, value] : written.options) {
            head.options.emplace_back(name, valueOf(value, written, scope));
        }
        return head;
    }

    void expand(const Block& block, Scope& scope, Block& into) {
        // Remembers for an "else" what the last "if" in this block decided. It starts as true, so
        // an "else" with no "if" before it is skipped.
        bool branchTaken = true;
        for (const Statement& written : block) {
            if (written.keyword == "define") {
                if (written.words.empty()) written.fail("needs a name");
                // The body is left unexpanded until a call. The closure sits in the very scope it
                // points to, so it cannot outlive that scope.
                scope.templates[written.words[0]] = {&written, &scope};
            } else if (written.keyword == "if") {
                branchTaken = holds(headOf(written, scope));
                // The branch shares this scope, so a "let" or "define" inside it still holds after
                // the "if".
                if (branchTaken) expand(written.block, scope, into);
            } else if (written.keyword == "else") {
                if (!branchTaken) expand(written.block, scope, into);
            } else {
                expandStatement(written, scope, into);
            }
        }
    }

    // Gives the block a scope of its own, so what it defines ends with it.
    void expandInside(const Block& block, const Scope& outer, Block& into, Row variables = {}) {
        Scope inner{.parent = &outer, .variables = std::move(variables)};
        expand(block, inner, into);
    }

    void expandStatement(const Statement& written, Scope& scope, Block& into) {
        Statement head = headOf(written, scope);
        if (head.keyword == "let") {
            if (head.words.size() != 2) head.fail("needs a name and a value");
            // Writes to the current scope, so a "let" in a loop body hides an outer variable
            // instead of changing it.
            scope.variables[head.words[0]] = head.words[1];
        } else if (head.keyword == "for") {
            for (Row& round : rounds(head, scope)) expandInside(written.block, scope, into, std::move(round));
        } else if (head.keyword == "table") {
            defineTable(head, written.block, scope);
        } else if (head.keyword == "use") {
            for (const auto& name : head.words) {
                // Tested before loading, so that the message carries the line of the "use".
                if (!exists(library_ / (name + ".art"))) head.fail("the library has no \"" + name + "\"");
                use(name);
            }
        } else if (head.keyword == "contents") {
            // Climbs past the scopes of loops and inner blocks to the nearest call. The caller's
            // block then runs in the caller's scope and does not see the template's parameters.
            const Scope* call = &scope;
            while (call && !call->caller.statement) call = call->parent;
            if (!call) head.fail("stands outside a template");
            expandInside(call->caller.statement->block, *call->caller.scope, into);
        } else if (const Closure* definition = scope.find(&Scope::templates, head.keyword)) {
            call(*definition, head, {&written, &scope}, into);
        } else {
            // Neither a built-in word nor a template, so the statement itself stays in the output,
            // around its expanded block.
            expandInside(written.block, scope, head.block);
            into.push_back(std::move(head));
        }
    }

    void defineTable(const Statement& head, const Block& lines, Scope& scope) const {
        if (head.words.size() < 2) head.fail("needs a name and columns");
        auto& rows = scope.tables[head.words[0]] = {};
        for (const Statement& line : lines) {
            const Statement cells = headOf(line, scope);
            // The first cell of a line was parsed as its keyword. For "table t a b" the line "1 2"
            // has one word, and 1 + 2 equals the three words of the head.
            if (cells.words.size() + 2 != head.words.size()) cells.fail("the row does not have one value a column");
            Row& row = rows.emplace_back(Row{{head.words[1], cells.keyword}});
            for (size_t i = 0; i < cells.words.size(); ++i) row[head.words[i + 2]] = cells.words[i];
        }
    }

    // Fills the parameters, and returns a group with the arguments that are none of them.
    Statement bind(const Statement& definition, const Statement& head, Scope& scope) const {
        // The first word is the template's name. Those after it are required, while the options
        // bring their own fallbacks.
        std::vector<std::string> parameters(definition.words.begin() + 1, definition.words.end());
        const size_t required = parameters.size();
        for (const auto& option : definition.options) parameters.push_back(option.first);

        Statement group{.where = head.where, .keyword = "group"};
        for (const auto& option : head.options) {
            if (std::ranges::count(parameters, option.first) > 0) {
                scope.variables[option.first] = option.second;
            } else {
                group.options.push_back(option);
            }
        }
        // Words fill the parameters that no option has set. With parameters a, b and c, the
        // arguments "1 2 b=5" give a=1 and c=2. `contains` looks in this scope alone, so an outer
        // variable does not count as an argument.
        size_t next = 0;
        for (const auto& word : head.words) {
            while (next < parameters.size() && scope.variables.contains(parameters[next])) ++next;
            // Once the required parameters are filled, these words go to the group even if an
            // optional parameter is still open.
            if (next >= required && (word == "shadow" || word == "erase" || word == "mirror")) {
                group.words.push_back(word);
            } else if (next < parameters.size()) {
                scope.variables[parameters[next]] = word;
            } else {
                head.fail("has no use for \"" + word + "\"");
            }
        }
        for (size_t i = 0; i < parameters.size(); ++i) {
            if (scope.variables.contains(parameters[i])) continue;
            if (i < required) head.fail("needs " + parameters[i]);
            // Worked out in the new scope, so it can use parameters already set. The name is
            // entered afterwards, so size=$size takes the size of an outer scope.
            std::string fallback = valueOf(definition.options[i - required].second, definition, scope);
            scope.variables[parameters[i]] = std::move(fallback);
        }
        return group;
    }

    void call(Closure definition, const Statement& head, Closure caller, Block& into) {
        if (calls_.size() == kDeepestTemplate) head.fail("uses itself without end");
        // The parent is where the template was defined, so the caller's variables reach the body
        // as arguments or through "contents".
        Scope scope{.parent = definition.scope, .caller = caller};
        Statement group = bind(*definition.statement, head, scope);
        // Without leftover arguments no group is needed, and the output goes straight into the
        // caller's block.
        const bool grouped = !group.options.empty() || !group.words.empty();
        calls_.push_back(caller.statement->where);
        expand(definition.statement->block, scope, grouped ? group.block : into);
        calls_.pop_back();
        if (grouped) into.push_back(std::move(group));
    }

    std::filesystem::path library_;
    // A deque keeps its elements in place as it grows, which the closures into earlier files rely
    // on.
    std::deque<Block> files_;
    Scope libraryScope_;
    // The places of the calls in progress, outermost first. Its size is the nesting depth.
    std::vector<std::string> calls_;
    Description description_;
};

}  // namespace

Description readDescription(const std::filesystem::path& file, const std::filesystem::path& library) {
    return Expander(library).read(file);
}

}  // namespace art

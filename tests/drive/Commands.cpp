#include "drive/Commands.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "drive/Autoplay.h"
#include "drive/Monkey.h"
#include "drive/Session.h"
#include "drive/Sight.h"
#include "engine/Http.h"

namespace qm::drive {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

template <class Number>
std::optional<Number> numberIn(std::string_view word) {
    Number value{};
    const auto [end, error] = std::from_chars(word.begin(), word.end(), value);
    return error == std::errc{} && end == word.end() && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Hands out a command's arguments from left to right.
class Arguments {
public:
    explicit Arguments(std::string_view text) : left_(trimmed(text)) {}

    std::string_view peek() const { return left_.substr(0, left_.find_first_of(kBlanks)); }

    std::string word() { return take(peek().size()); }
    std::string rest() { return take(left_.size()); }

    float number() {
        const std::string text = word();
        if (const auto value = numberIn<float>(text)) return *value;
        throw Failure("\"" + text + "\" is not a number");
    }

    float seconds() {
        const float value = number();
        if (value < 0) throw Failure("a time cannot be negative");
        return value;
    }

    Vec2 point() { return {number(), number()}; }

    // Takes the last argument if it is a whole number that follows another.
    std::optional<int> trailingOrdinal() {
        const std::size_t blank = left_.find_last_of(kBlanks);
        if (blank == std::string_view::npos) return std::nullopt;
        const auto ordinal = numberIn<int>(left_.substr(blank + 1));
        if (ordinal) left_ = trimmed(left_.substr(0, blank));
        return ordinal;
    }

    // Takes these words if the arguments start with them.
    bool skip(std::string_view words) {
        const bool matches = left_.starts_with(words) &&
                             (left_.size() == words.size() || kBlanks.find(left_[words.size()]) != kBlanks.npos);
        if (matches) take(words.size());
        return matches;
    }

    void expectEnd() const {
        if (!left_.empty()) throw Failure("\"" + std::string(left_) + "\" is one argument too many");
    }

private:
    std::string take(std::size_t length) {
        if (length == 0) throw Failure("an argument is missing");
        const std::string taken(left_.substr(0, length));
        left_ = trimmed(left_.substr(length));
        return taken;
    }

    std::string_view left_;
};

void playerNew(Session& session, Arguments&) {
    if (session.isLaunched()) throw Failure("the player is chosen before the game starts");
}

void tap(Session& session, Arguments& arguments) {
    if (numberIn<float>(arguments.peek())) return session.tap(arguments.point());
    const std::string skeleton = arguments.word();
    const int ordinal = arguments.trailingOrdinal().value_or(1);
    session.tap(skeleton, arguments.rest(), ordinal);
}

void hold(Session& session, Arguments& arguments) {
    const Vec2 point = arguments.point();
    session.hold(point, arguments.seconds());
}

void drag(Session& session, Arguments& arguments) {
    const Vec2 from = arguments.point();
    session.carry(from, arguments.point());
}

// Every batch post is answered with that status and carried out by nobody, until the posts are healed.
void failPosts(Session& session, Arguments& arguments) {
    constexpr int kLowest = 200, kHighest = 599;
    const std::string text = arguments.word();
    const std::optional<int> status = numberIn<int>(text);
    if (!status || *status < kLowest || *status > kHighest) {
        throw Failure("\"" + text + "\" is not an HTTP status from 200 to 599");
    }
    session.wiretap().failPosts(Wiretap::kBatchPath, *status);
}

void dump(Session& session, Arguments&) {
    session.launch();
    std::fputs(describeScreen().c_str(), stdout);
    std::fflush(stdout);
}

struct Command {
    std::string_view name;
    void (*run)(Session&, Arguments&);
};

constexpr Command kCommands[] = {
    {"player new", playerNew},
    {"player seasoned", [](Session& session, Arguments&) { session.becomeSeasonedPlayer(); }},
    {"wait", [](Session& session, Arguments& arguments) { session.wait(arguments.seconds()); }},
    {"until screen", [](Session& session, Arguments& arguments) { session.untilScreen(arguments.word()); }},
    {"until text", [](Session& session, Arguments& arguments) { session.untilText(arguments.rest()); }},
    {"tap", tap},
    {"hold", hold},
    {"drag", drag},
    {"type", [](Session& session, Arguments& arguments) { session.type(arguments.rest()); }},
    {"autoplay", [](Session& session, Arguments&) { autoplay(session); }},
    {"monkey", [](Session& session, Arguments& arguments) { monkey(session, arguments.seconds()); }},
    {"background", [](Session& session, Arguments&) { session.enterBackground(); }},
    {"foreground", [](Session& session, Arguments&) { session.enterForeground(); }},
    {"network down", [](Session&, Arguments&) { Http::setOnline(false); }},
    {"network up", [](Session&, Arguments&) { Http::setOnline(true); }},
    {"refuse", [](Session& session, Arguments& arguments) { session.wiretap().refuseNext(arguments.word()); }},
    {"garble", [](Session& session, Arguments& arguments) { session.wiretap().garbleNext(arguments.word()); }},
    {"lose", [](Session& session, Arguments& arguments) { session.wiretap().loseNext(arguments.word()); }},
    {"fail posts", failPosts},
    {"heal posts", [](Session& session, Arguments&) { session.wiretap().healPosts(Wiretap::kBatchPath); }},
    {"shot", [](Session& session, Arguments& arguments) { session.saveShot(arguments.rest()); }},
    {"dump", dump},
};

}  // namespace

std::string_view withoutComment(std::string_view line) {
    return trimmed(line.substr(0, line.find('#')));
}

void runCommand(Session& session, std::string_view command) {
    Arguments arguments(command);
    for (const Command& known : kCommands) {
        if (!arguments.skip(known.name)) continue;
        known.run(session, arguments);
        return arguments.expectEnd();
    }
    throw Failure("there is no such command");
}

}  // namespace qm::drive

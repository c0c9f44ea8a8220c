/*
 * Formats log lines, makes them fit to print and hands each to the sink or to standard error.
 * Every line takes the same path: it is formatted, its control bytes are escaped, and then the art
 * folders are cut from its paths under the lock. Names from outside are shortened and quoted
 * before they enter a line. One recursive mutex guards the settings and the record of damaged
 * files, and stays held while the sink or the observer runs.
 */
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace qm {
namespace {

struct Log {
    std::atomic<bool> verbose = false;
    // Recursive, because writeLine calls withArtNames while holding it, and an observer may itself
    // log.
    std::recursive_mutex mutex;  // Transfers and Java call-backs log from their own threads.
    std::function<void(std::string_view)> sink;
    std::function<void(std::string_view, std::string_view)> missingObserver;
    std::vector<std::string> artFolders;
};

Log& theLog() {
    // Never destroyed, so that threads and destructors still running at exit can log.
    static auto& log = *new Log;
    return log;
}

// Each path within an art folder from that folder on. A path that lies in none is written as it is.
std::string withArtNames(std::string line) {
    const std::lock_guard lock(theLog().mutex);
    for (const std::string& folder : theLog().artFolders) {
        // `at` stays where the cut was made, so the search goes on with what moved up. With the
        // folder "/app/res/", "/app/res/ui/a.png" becomes "ui/a.png".
        for (size_t at = 0; (at = line.find(folder, at)) != std::string::npos;) line.erase(at, folder.size());
    }
    return line;
}

void writeLine(const char* format, va_list arguments) {
    va_list measured;
    // Measuring uses up an argument list, and the second pass needs the original untouched.
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    if (length < 0) return;
    std::string line(length, '\0');
    // The length leaves out the final NUL, which falls on the terminator that the string already
    // has.
    std::vsnprintf(line.data(), line.size() + 1, format, arguments);

    // What the game writes on purpose, such as a styled answer, keeps its line breaks and tabs.
    line = escaped(line, "\n\t");

    const std::lock_guard lock(theLog().mutex);
    line = withArtNames(std::move(line));
    if (theLog().sink) {
        theLog().sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void debugLog(const char* format, ...) {
    // An atomic read without the lock, before any formatting, keeps a quiet log cheap.
    if (!theLog().verbose) return;
    va_list arguments;
    va_start(arguments, format);
    writeLine(format, arguments);
    va_end(arguments);
}

void errorLog(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writeLine(format, arguments);
    va_end(arguments);
}

std::string escaped(std::string_view text, std::string_view kept) {
    std::string clean;
    clean.reserve(text.size());
    for (const char byte : text) {
        // As a signed char, a byte from 0x80 up would be negative and fail the test below;
        // unsigned, it passes, and UTF-8 text stays readable.
        const auto code = static_cast<unsigned char>(byte);
        if ((code >= 0x20 && code != 0x7f) || (code != 0 && kept.find(byte) != std::string_view::npos)) {
            clean += byte;
            continue;
        }
        // Backslash, x, two digits and the NUL.
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02x", code);
        clean += escape;
    }
    return clean;
}

std::string shortened(std::string_view name, std::size_t longest) {
    constexpr std::string_view kCut = "...";
    if (name.size() <= longest) return std::string(name);
    const auto isInsideACharacter = [&](size_t at) { return (static_cast<unsigned char>(name[at]) & 0xc0) == 0x80; };
    // Neither end begins or ends inside a character of several bytes.
    size_t head = (longest - std::min(longest, kCut.size())) / 2;
    // The minimum keeps the subtraction from wrapping for a limit under 3, where only the dots
    // remain. For 100 bytes and a limit of 60, the head is 28 bytes and the tail starts at 71: 28
    // + 3 + 29 = 60.
    size_t tail = name.size() - (longest - std::min(longest, kCut.size()) - head);
    while (head > 0 && isInsideACharacter(head)) --head;
    while (tail < name.size() && isInsideACharacter(tail)) ++tail;
    // The adjusted ends only drop bytes, so the result never grows by them.
    return std::string(name.substr(0, head)) + std::string(kCut) + std::string(name.substr(tail));
}

std::string quoted(std::string_view name, std::size_t longest) {
    // Escaping comes last so that the cut cannot split an escape; the result may therefore exceed
    // `longest`, as a control byte becomes four characters. writeLine leaves these escapes alone,
    // since they are printable.
    return '"' + escaped(shortened(withArtNames(std::string(name)), longest)) + '"';
}

void logProblems(std::string_view file, const std::vector<std::string>& problems) {
    constexpr std::size_t kMostLogged = 10;
    const std::string name(file);
    for (std::size_t i = 0; i < std::min(problems.size(), kMostLogged); ++i)
        errorLog("%s: %s", name.c_str(), problems[i].c_str());
    // Thirteen problems give ten lines and then "and 3 problems more".
    if (problems.size() > kMostLogged)
        errorLog("%s: and %zu problems more", name.c_str(), problems.size() - kMostLogged);
}

bool isNewDamage(std::string_view file, std::string_view bytes) {
    // Holds a hash of the latest bytes for each file, not the bytes. A file that returns to
    // earlier content therefore counts as new again.
    static std::unordered_map<std::string, std::size_t> logged;
    const std::size_t content = std::hash<std::string_view>{}(bytes);
    const std::lock_guard lock(theLog().mutex);
    const auto [known, isNew] = logged.try_emplace(std::string(file), content);
    // A first entry already holds the hash; otherwise the exchange stores the new one while
    // comparing it with the old.
    return isNew || std::exchange(known->second, content) != content;
}

void reportMissing(std::string_view kind, std::string_view name, std::string_view whose) {
    const std::string owner = whose.empty() ? "" : ", " + std::string(whose);
    // The views need not end in a NUL, so %s is given strings made from them.
    errorLog("Missing %s: %s%s", std::string(kind).c_str(), quoted(name, kLongestPath).c_str(), owner.c_str());
    const std::lock_guard lock(theLog().mutex);
    if (theLog().missingObserver)
        theLog().missingObserver(kind, shortened(withArtNames(std::string(name)), kLongestPath));
}

void logging::setVerbose(bool verbose) {
    theLog().verbose = verbose;
}

void logging::setArtFolders(std::vector<std::string> folders) {
    const std::lock_guard lock(theLog().mutex);
    // The root of the file system would be cut out of every path.
    std::erase(folders, "/");
    theLog().artFolders = std::move(folders);
}

void logging::setSink(std::function<void(std::string_view)> sink) {
    const std::lock_guard lock(theLog().mutex);
    // An empty function brings back standard error.
    theLog().sink = std::move(sink);
}

void logging::setMissingObserver(std::function<void(std::string_view, std::string_view)> observer) {
    const std::lock_guard lock(theLog().mutex);
    theLog().missingObserver = std::move(observer);
}

}  // namespace qm

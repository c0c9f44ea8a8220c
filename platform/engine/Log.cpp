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
    std::recursive_mutex mutex;  // Transfers and Java call-backs log from their own threads.
    std::function<void(std::string_view)> sink;
    std::function<void(std::string_view, std::string_view)> missingObserver;
};

Log& theLog() {
    static auto& log = *new Log;
    return log;
}

void writeLine(const char* format, va_list arguments) {
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    if (length < 0) return;
    std::string line(length, '\0');
    std::vsnprintf(line.data(), line.size() + 1, format, arguments);

    // What the game writes on purpose, such as a styled answer, keeps its line breaks and tabs.
    line = escaped(line, "\n\t");

    const std::lock_guard lock(theLog().mutex);
    if (theLog().sink) {
        theLog().sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void debugLog(const char* format, ...) {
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
        const auto code = static_cast<unsigned char>(byte);
        if ((code >= 0x20 && code != 0x7f) || (code != 0 && kept.find(byte) != std::string_view::npos)) {
            clean += byte;
            continue;
        }
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02x", code);
        clean += escape;
    }
    return clean;
}

std::string quoted(std::string_view name, std::size_t longest) {
    if (name.size() <= longest) return '"' + escaped(name) + '"';
    // Not inside a character of several bytes.
    while (longest > 0 && (static_cast<unsigned char>(name[longest]) & 0xc0) == 0x80) --longest;
    return '"' + escaped(name.substr(0, longest)) + "...\"";
}

void logProblems(std::string_view file, const std::vector<std::string>& problems) {
    constexpr std::size_t kMostLogged = 10;
    const std::string name(file);
    for (std::size_t i = 0; i < std::min(problems.size(), kMostLogged); ++i)
        errorLog("%s: %s", name.c_str(), problems[i].c_str());
    if (problems.size() > kMostLogged)
        errorLog("%s: and %zu problems more", name.c_str(), problems.size() - kMostLogged);
}

bool isNewDamage(std::string_view file, std::string_view bytes) {
    static std::unordered_map<std::string, std::size_t> logged;
    const std::size_t content = std::hash<std::string_view>{}(bytes);
    const std::lock_guard lock(theLog().mutex);
    const auto [known, isNew] = logged.try_emplace(std::string(file), content);
    return isNew || std::exchange(known->second, content) != content;
}

void reportMissing(std::string_view kind, std::string_view name, std::string_view whose) {
    const std::string owner = whose.empty() ? "" : ", " + std::string(whose);
    errorLog("Missing %s: %s%s", std::string(kind).c_str(), quoted(name).c_str(), owner.c_str());
    const std::lock_guard lock(theLog().mutex);
    if (theLog().missingObserver) theLog().missingObserver(kind, name);
}

void logging::setVerbose(bool verbose) {
    theLog().verbose = verbose;
}

void logging::setSink(std::function<void(std::string_view)> sink) {
    const std::lock_guard lock(theLog().mutex);
    theLog().sink = std::move(sink);
}

void logging::setMissingObserver(std::function<void(std::string_view, std::string_view)> observer) {
    const std::lock_guard lock(theLog().mutex);
    theLog().missingObserver = std::move(observer);
}

}  // namespace qm

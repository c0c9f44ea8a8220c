// The debug log, and the report of things that the game asked for and did not find.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// One line, written only while the log is verbose.
[[gnu::format(printf, 1, 2)]] void debugLog(const char* format, ...);

// One line that is always written: a damaged file, a failed write.
[[gnu::format(printf, 1, 2)]] void errorLog(const char* format, ...);

// Control bytes as \xNN, so that text quoted from a damaged file stays on its line and drives no terminal. A NUL
// among them would otherwise end the line where it stands. The bytes of `kept` stay as they are.
std::string escaped(std::string_view text, std::string_view kept = {});

// A name longer than `longest` bytes with its middle cut out for "...", so that a name of any length, as a damaged file
// may hold, stays a short line: its start and its end, which tell names apart, stay.
std::string shortened(std::string_view name, std::size_t longest);

// A name from outside in double quotes, escaped and shortened. A name from inside a file (a skin, a slot, an animation)
// takes the default; a file's name is quoted whole, unless it is longer than any path that can be opened.
inline constexpr std::size_t kLongestQuote = 60;
inline constexpr std::size_t kLongestPath = 4096;
std::string quoted(std::string_view name, std::size_t longest = kLongestQuote);

// Logs each problem of a damaged file on a line that names it, but no more than the first few and how many more there
// are: a file of noise would otherwise flood the log.
void logProblems(std::string_view file, const std::vector<std::string>& problems);

// Whether a damaged file's problems are yet to be logged: each of its users asks again, and one report is enough until
// the file is written anew with other bytes.
bool isNewDamage(std::string_view file, std::string_view bytes);

// Logs that a "file", "bone", "slot", "skin", "attachment", "animation" or "text" does not exist.
// `whose` tells, where the name alone does not, what asked for it: "a page of" an atlas.
void reportMissing(std::string_view kind, std::string_view name, std::string_view whose = {});

namespace logging {
void setVerbose(bool verbose);
// A path within these folders is written from the folder on, as the art names it, however deep the folder lies. The
// first folder that a path lies in counts, so the resource root comes first.
void setArtFolders(std::vector<std::string> folders);
// Lines go to standard error unless a sink is set.
void setSink(std::function<void(std::string_view line)> sink);
// Is told each name as the log shows it.
void setMissingObserver(std::function<void(std::string_view kind, std::string_view name)> observer);
}  // namespace logging

}  // namespace qm

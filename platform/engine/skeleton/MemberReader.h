// What the skeleton reader asks of a JSON object's members: each of the type wanted, or else logged once and taken as
// absent, so that a damaged file cannot quietly turn a name or a number into an empty one.
#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <set>
#include <span>
#include <string>

#include "engine/skeleton/Animation.h"

namespace qm::skeleton {

using Json = rapidjson::Value;

// Far beyond any skeleton's lengths, angles and times, and far inside a float's range: a larger number is damage,
// such as a key that would hold an animation for ever.
constexpr double kLargestNumber = 1e9;

// What `member` gives for a member that the object lacks, and for any member of what is no object.
const Json& absent();
bool isAbsent(const Json& value);
const Json& member(const Json& object, const char* name);

// Empty when the value is of another type.
std::span<const Json> elements(const Json& array);
std::span<const Json::Member> members(const Json& object);
// Whole, with any NUL that the JSON escapes.
std::string text(const Json& value, const std::string& fallback = "");
// As the log shows a number.
std::string shown(double number);

// Reads the members of a skeleton's objects. One that is absent gives its fallback silently; one of the wrong type, or
// a number out of range, gives it with a line in the log, once for each member of each bone, slot, attachment or
// animation. Any other line is also written once, however often the file repeats its fault.
class MemberReader {
protected:
    explicit MemberReader(const std::string& file) : file_(file) {}

    void logLine(const std::string& line) const;
    void log(const char* problem, const std::string& name) const;
    void logMember(const char* name, const std::string& problem) const;
    void logGivenTwice(const char* kind, const std::string& name) const;

    // Whether the value is of the right type; one of another type is logged.
    bool isOfType(const Json& value, const char* name, bool isRightType, const char* type) const;
    // The same for a part of the file that has a name of its own, such as an animation or a timeline, which is then
    // read as empty.
    bool isShaped(const Json& value, const std::string& what, bool isRightType, const char* type) const;

    float number(const Json& object, const char* name, float fallback = 0, double largest = kLargestNumber) const;
    float numberIn(const Json& value, const char* name, float fallback = 0, double largest = kLargestNumber) const;
    // Null is how the format says "none".
    std::string textIn(const Json& object, const char* name, const std::string& fallback = "") const;
    bool flag(const Json& object, const char* name) const;
    const Json& listIn(const Json& object, const char* name) const;
    const Json& objectIn(const Json& object, const char* name) const;
    // White without it.
    ValueTimeline::Values colorOf(const Json& object) const;

    // Calls `read` with the name and value of each member; of a name given twice, the first stands.
    template <class Read>
    void forEachNamedOnce(const Json& object, const char* kind, Read read) const {
        std::set<std::string> seen;
        for (const auto& [key, value] : members(object)) {
            const std::string name = text(key);
            if (seen.insert(name).second) {
                read(name, value);
            } else {
                logGivenTwice(kind, name);
            }
        }
    }

    const std::string& file_;
    std::string place_ = "the skeleton";  // What is being read, for the log.

private:
    mutable std::set<std::string> membersLogged_;
    mutable std::set<std::string> linesLogged_;
};

}  // namespace qm::skeleton

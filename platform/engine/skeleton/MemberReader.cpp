/*
 * Reads typed values out of parsed JSON, putting up with whatever the file gets wrong. A missing
 * member yields a fallback silently, while one of the wrong type yields it with a line in the log.
 * Lookups return references, with one shared value standing for absence, so they can be chained
 * without null checks. The sets of what was logged keep a repeated problem from filling the log.
 */
#include "engine/skeleton/MemberReader.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"

namespace qm::skeleton {
namespace {

const char* typeName(const Json& value) {
    switch (value.GetType()) {
        case rapidjson::kNullType: return "null";
        case rapidjson::kFalseType:
        case rapidjson::kTrueType: return "true or false";
        case rapidjson::kObjectType: return "an object";
        case rapidjson::kArrayType: return "a list";
        case rapidjson::kStringType: return "a text";
        case rapidjson::kNumberType: return "a number";
    }
    return "unknown";
}

// From "rrggbbaa".
std::optional<ValueTimeline::Values> colorFrom(std::string_view digits) {
    std::uint32_t packed = 0;
    const char* end = digits.data() + digits.size();
    // The length is checked first, so the number fits 32 bits, and parsing must reach the end, so
    // a stray character anywhere fails.
    if (digits.size() != 8 || std::from_chars(digits.data(), end, packed, 16).ptr != end) return std::nullopt;
    // For "ff800040" the shifts by 24, 16, 8 and 0 pick out 255, 128, 0 and 64, giving 1, about
    // 0.5, 0 and about 0.25.
    const auto channel = [packed](int shift) { return static_cast<float>(packed >> shift & 0xff) / 255; };
    return ValueTimeline::Values{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace

const Json& absent() {
    static const Json nothing;
    return nothing;
}

// Compares addresses, not contents: a null written in the file is not absent. The value must
// therefore be handed on by reference.
bool isAbsent(const Json& value) {
    return &value == &absent();
}

const Json& member(const Json& object, const char* name) {
    // Looking inside an absent value gives absent again, which is what lets calls be nested.
    if (!object.IsObject()) return absent();
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? absent() : found->value;
}

std::span<const Json> elements(const Json& array) {
    return array.IsArray() ? std::span(array.Begin(), array.End()) : std::span<const Json>();
}

std::span<const Json::Member> members(const Json& object) {
    // An empty object has no first member to take the address of.
    if (!object.IsObject() || object.ObjectEmpty()) return {};
    return {&*object.MemberBegin(), object.MemberCount()};
}

std::string text(const Json& value, const std::string& fallback) {
    // The length is passed on so that a text with a zero character inside is kept whole.
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : fallback;
}

std::string shown(double number) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%g", number);
    return digits;
}

void MemberReader::logLine(const std::string& line) const {
    // The line goes in as an argument, not as the format, because names from the file may contain
    // percent signs.
    if (linesLogged_.insert(line).second) errorLog("%s", line.c_str());
}

void MemberReader::log(const char* problem, const std::string& name) const {
    logLine(file_ + ": " + problem + " " + quoted(name));
}

void MemberReader::logMember(const char* name, const std::string& problem) const {
    // The key is the place and the member without the problem, so a second, different problem with
    // the same member there is not logged.
    if (!membersLogged_.insert(place_ + '/' + name).second) return;
    errorLog("%s: in %s, \"%s\" %s", file_.c_str(), place_.c_str(), name, problem.c_str());
}

void MemberReader::logGivenTwice(const char* kind, const std::string& name) const {
    logLine(file_ + ": the " + kind + " " + quoted(name) + " is given twice; the first stands");
}

// Hands the verdict back unchanged, so callers can test and log in one step. Absence counts as not
// of the type but is not logged.
bool MemberReader::isOfType(const Json& value, const char* name, bool isRightType, const char* type) const {
    if (!isRightType && !isAbsent(value)) logMember(name, std::string("is ") + typeName(value) + ", not " + type);
    return isRightType;
}

float MemberReader::number(const Json& object, const char* name, float fallback, double largest) const {
    return numberIn(member(object, name), name, fallback, largest);
}

float MemberReader::numberIn(const Json& value, const char* name, float fallback, double largest) const {
    if (!isOfType(value, name, value.IsNumber(), "a number")) return fallback;
    const double number = value.GetDouble();
    // The range is tested on the double, before narrowing to float. With a largest of 1000, both
    // 1000 and -1000 pass, while -1500 is logged and gives the fallback.
    if (std::abs(number) <= largest) return static_cast<float>(number);
    logMember(name, "is out of range: " + shown(number));
    return fallback;
}

// The counterpart of isOfType for values described in words. Here the whole line is the key, so
// different problems in one place are each logged.
bool MemberReader::isShaped(const Json& value, const std::string& what, bool isRightType, const char* type) const {
    if (!isRightType && !isAbsent(value)) {
        logLine(file_ + ": in " + place_ + ", " + what + " is " + typeName(value) + ", not " + type);
    }
    return isRightType;
}

std::string MemberReader::textIn(const Json& object, const char* name, const std::string& fallback) const {
    const Json& value = member(object, name);
    // Unlike in the other readers, a null counts as no text and is not logged, so it is tested
    // before the type.
    if (value.IsNull() || !isOfType(value, name, value.IsString(), "a text")) return fallback;
    return text(value);
}

bool MemberReader::flag(const Json& object, const char* name) const {
    const Json& value = member(object, name);
    // The type test must come first, as GetBool may only be called on a boolean.
    return isOfType(value, name, value.IsBool(), "true or false") && value.GetBool();
}

const Json& MemberReader::listIn(const Json& object, const char* name) const {
    const Json& value = member(object, name);
    // A value of the wrong type turns into absent once logged, so elements() then gives an empty
    // span and a loop over it does nothing.
    return isOfType(value, name, value.IsArray(), "a list") ? value : absent();
}

const Json& MemberReader::objectIn(const Json& object, const char* name) const {
    const Json& value = member(object, name);
    return isOfType(value, name, value.IsObject(), "an object") ? value : absent();
}

ValueTimeline::Values MemberReader::colorOf(const Json& object) const {
    const std::string digits = textIn(object, "color");
    const std::optional<ValueTimeline::Values> color = colorFrom(digits);
    // An empty text gives opaque white without a log line; any other unreadable one gives the same
    // white but is logged.
    if (!color && !digits.empty()) logMember("color", "is not a colour: " + quoted(digits));
    return color.value_or(ValueTimeline::Values{1, 1, 1, 1});
}

}  // namespace qm::skeleton

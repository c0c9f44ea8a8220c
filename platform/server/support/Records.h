// Plain structs to and from JSON. A struct takes part by naming its members in a static `fields(self, visit)`.
#pragma once

#include <json/value.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace server {

// Empty when the text is no JSON.
std::optional<Json::Value> parseJson(std::string_view text);
std::string jsonText(const Json::Value& value);

Json::Value object(std::initializer_list<std::pair<const char*, Json::Value>> members);

template <class Range, class Convert>
Json::Value arrayOf(const Range& range, Convert convert) {
    Json::Value array(Json::arrayValue);
    for (const auto& element : range) array.append(convert(element));
    return array;
}

template <class T>
concept MapLike = requires { typename T::mapped_type; };
template <class T>
concept OptionalLike = requires(T value) { value.has_value(); };
template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;
template <class T>
concept ListLike = requires(T list) { list.emplace_back(); };

template <class T>
Json::Value toJson(const T& value) {
    if constexpr (Scalar<T>) {
        return value;
    } else if constexpr (OptionalLike<T>) {
        return value ? toJson(*value) : Json::Value();
    } else if constexpr (ListLike<T>) {
        return arrayOf(value, [](const auto& element) { return toJson(element); });
    } else if constexpr (MapLike<T>) {
        Json::Value json(Json::objectValue);
        for (const auto& [key, element] : value) json[Json::Value(key).asString()] = toJson(element);
        return json;
    } else {
        Json::Value json(Json::objectValue);
        T::fields(value, [&](const char* name, const auto& member) { json[name] = toJson(member); });
        return json;
    }
}

// What the JSON lacks keeps its value; a wrong type throws.
template <class T>
void fromJson(const Json::Value& json, T& value) {
    if (json.isNull()) return;
    if constexpr (Scalar<T>) {
        value = json.as<T>();
    } else if constexpr (std::is_same_v<T, Json::Value>) {
        value = json;
    } else if constexpr (OptionalLike<T>) {
        fromJson(json, value.emplace());
    } else if constexpr (ListLike<T>) {
        for (const Json::Value& element : json) fromJson(element, value.emplace_back());
    } else if constexpr (MapLike<T>) {
        for (const std::string& key : json.getMemberNames()) {
            if constexpr (std::is_same_v<typename T::key_type, int>) {
                fromJson(json[key], value[std::stoi(key)]);
            } else {
                fromJson(json[key], value[key]);
            }
        }
    } else {
        T::fields(value, [&](const char* name, auto& member) { fromJson(json[name], member); });
    }
}

}  // namespace server

// Declares `fields` for the named members, each of which goes by its own name in the JSON.
#define RECORD_FIELDS(...) \
    static void fields(auto& self, auto visit) { __VA_OPT__(RECORD_RESCAN(RECORD_VISIT(__VA_ARGS__))) }
#define RECORD_VISIT(member, ...) \
    visit(#member, self.member);  \
    __VA_OPT__(RECORD_VISIT_LATER RECORD_PARENTHESES(__VA_ARGS__))
#define RECORD_VISIT_LATER() RECORD_VISIT
#define RECORD_PARENTHESES ()
// Each rescan unrolls one more member; these give room for more than forty.
#define RECORD_RESCAN(...) RECORD_RESCAN_16(RECORD_RESCAN_16(RECORD_RESCAN_16(__VA_ARGS__)))
#define RECORD_RESCAN_16(...) RECORD_RESCAN_4(RECORD_RESCAN_4(RECORD_RESCAN_4(RECORD_RESCAN_4(__VA_ARGS__))))
#define RECORD_RESCAN_4(...) RECORD_RESCAN_1(RECORD_RESCAN_1(RECORD_RESCAN_1(RECORD_RESCAN_1(__VA_ARGS__))))
#define RECORD_RESCAN_1(...) __VA_ARGS__

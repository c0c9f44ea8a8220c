// A read-only view of JSON from outside, on which a missing or mistyped member is 0, "" or empty. Nothing throws.
// It does not own the value: keep the document alive while the view is in use.
#pragma once

#include <json/forwards.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class JsonView {
public:
    JsonView() = default;
    JsonView(const Json::Value& value) : value_(&value) {}
    JsonView(Json::Value&&) = delete;

    JsonView operator[](std::string_view key) const;
    JsonView operator[](int index) const;

    bool isNull() const;
    bool isArray() const;
    bool isObject() const;
    bool isString() const;
    bool isNumber() const;
    bool has(std::string_view key) const;
    int size() const;  // Of an array; 0 for anything else.
    bool empty() const { return size() == 0; }

    int asInt() const;
    std::int64_t asInt64() const;
    float asFloat() const;
    bool asBool() const;           // A number counts as true unless it is 0.
    std::string asString() const;  // A whole number reads as its digits.
    std::vector<int> asInts() const;
    const Json::Value& value() const;  // The null value when there is none.

    // The first element of an array whose `key` is `id`.
    JsonView find(std::string_view key, int id) const;
    // Whether this answer's "state" is "success".
    bool succeeded() const;

    struct Iterator {
        const Json::Value* array;
        int index;

        JsonView operator*() const { return JsonView(*array)[index]; }
        void operator++() { ++index; }
        bool operator==(const Iterator&) const = default;
    };
    Iterator begin() const { return {value_, 0}; }
    Iterator end() const { return {value_, size()}; }

private:
    const Json::Value* value_ = nullptr;
};

// Nothing for text that is not JSON or is nested absurdly deep.
std::optional<Json::Value> parseJson(std::string_view text);

// The same, with one reader kept for many texts.
class JsonReader {
public:
    JsonReader();
    ~JsonReader();
    std::optional<Json::Value> parse(std::string_view text);

private:
    std::unique_ptr<Json::CharReader> reader_;
};

}  // namespace qm

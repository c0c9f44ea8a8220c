/*
 * Reads jsoncpp values without letting them throw: the accessors check type and range before they
 * call the library, and fall back to an empty result. A lookup returns another view, empty if
 * nothing was found, so chained lookups need no checks between them. Views point into a parsed
 * document, which JsonReader can produce.
 */
#include "core/JsonView.h"

#include <json/reader.h>

#include <cmath>
#include <limits>
#include <memory>

namespace qm {
namespace {

constexpr int kDeepestNesting = 100;

}  // namespace

const Json::Value& JsonView::value() const {
    return value_ ? *value_ : Json::Value::nullSingleton();
}

JsonView JsonView::operator[](std::string_view key) const {
    // A type check that passes, other than isNull, also proves that the pointer is set, because an
    // empty view is checked as the null value.
    const Json::Value* member = isObject() ? value_->find(key.data(), key.data() + key.size()) : nullptr;
    return member ? JsonView(*member) : JsonView();
}

JsonView JsonView::operator[](int index) const {
    return index >= 0 && index < size() ? JsonView((*value_)[index]) : JsonView();
}

bool JsonView::isNull() const {
    return value().isNull();
}

bool JsonView::isArray() const {
    return value().isArray();
}

bool JsonView::isObject() const {
    return value().isObject();
}

bool JsonView::isString() const {
    return value().isString();
}

bool JsonView::isNumber() const {
    return value().isNumeric();
}

bool JsonView::has(std::string_view key) const {
    // A member whose value is null still counts as present, which isNull alone cannot tell.
    return (*this)[key].value_ != nullptr;
}

int JsonView::size() const {
    return isArray() ? static_cast<int>(value_->size()) : 0;
}

int JsonView::asInt() const {
    const std::int64_t number = asInt64();
    // 5000000000 does not survive the cast and reads as 0.
    return number == static_cast<int>(number) ? static_cast<int>(number) : 0;
}

std::int64_t JsonView::asInt64() const {
    // Fractions are cut off, so 3.7 reads as 3. The library throws on a double outside 64 bits,
    // hence the bound of 2 to the power of 63.
    const bool fits = value().isInt64() || value().isBool() || (isNumber() && std::abs(value_->asDouble()) < 0x1p63);
    return fits ? value_->asInt64() : 0;
}

float JsonView::asFloat() const {
    return isNumber() && std::abs(value_->asDouble()) <= std::numeric_limits<float>::max() ? value_->asFloat() : 0;
}

bool JsonView::asBool() const {
    return (value().isBool() || isNumber()) && value_->asBool();
}

std::string JsonView::asString() const {
    if (isString()) return value_->asString();
    return value().isInt64() ? std::to_string(value_->asInt64()) : std::string();
}

std::vector<int> JsonView::asInts() const {
    std::vector<int> numbers;
    for (const JsonView element : *this) numbers.push_back(element.asInt());
    return numbers;
}

JsonView JsonView::find(std::string_view key, int id) const {
    if (!isArray()) return {};
    for (const Json::Value& element : *value_) {
        // An element without the key reads as 0, so looking for id 0 can stop at such an element.
        if (JsonView(element)[key].asInt() == id) return element;
    }
    return {};
}

bool JsonView::succeeded() const {
    return (*this)["state"].asString() == "success";
}

std::optional<Json::Value> parseJson(std::string_view text) {
    return JsonReader().parse(text);
}

JsonReader::JsonReader() {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Without this, text after the first complete value would be ignored.
    builder["failIfExtra"] = true;
    builder["stackLimit"] = kDeepestNesting;
    reader_.reset(builder.newCharReader());
}

JsonReader::~JsonReader() = default;

std::optional<Json::Value> JsonReader::parse(std::string_view text) {
    try {
        Json::Value document;
        if (reader_->parse(text.data(), text.data() + text.size(), &document, nullptr)) return document;
    } catch (const Json::Exception&) {
        // The reader throws at the nesting limit.
    }
    return std::nullopt;
}

}  // namespace qm

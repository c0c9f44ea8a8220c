// The definitions of how heroes and magic cards look and sound. Each cached table is read into a RapidJSON document
// once, and again only when the server has replaced it.
#pragma once

#include <rapidjson/fwd.h>

#include <string>
#include <vector>

namespace qm {

// A read-only view on which a missing or mistyped member is 0, "" or empty. It lasts until its table is replaced.
class EffectView {
public:
    EffectView() = default;
    EffectView(const rapidjson::Value& value) : value_(&value) {}

    EffectView operator[](const char* key) const;
    EffectView at(int index) const;
    std::vector<EffectView> elements() const;

    bool isObject() const;
    bool isTrue() const;  // Only the literal counts.
    int asInt() const;
    float asFloat() const;
    std::string asString() const;

private:
    const rapidjson::Value* value_ = nullptr;
};

// An id without a definition of its own gets the table's first.
EffectView heroEffectDefinition(int heroId);
EffectView magicEffectDefinition(int magicId);

}  // namespace qm

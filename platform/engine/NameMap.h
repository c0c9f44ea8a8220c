// A hash map from names that can be asked with a string_view, without making a string.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace qm {

struct NameHash : std::hash<std::string_view> {
    using is_transparent = void;
};

template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// The value under that name, or null.
template <class Map>
auto* lookUp(Map& map, std::string_view name) {
    const auto entry = map.find(name);
    return entry == map.end() ? nullptr : &entry->second;
}

}  // namespace qm

#include "engine/skeleton/Atlas.h"

#include <algorithm>
#include <cstdio>

namespace qm::skeleton {
namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view takeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    return trimmed(line);
}

bool readPair(std::string_view text, float& first, float& second) {
    int a = 0;
    int b = 0;
    if (std::sscanf(std::string(text).c_str(), "%9d ,%9d", &a, &b) != 2) return false;
    first = static_cast<float>(a);
    second = static_cast<float>(b);
    return true;
}

bool readProperty(AtlasPage& page, std::string_view key, std::string_view value) {
    return key != "size" || readPair(value, page.size.width, page.size.height);
}

bool readProperty(AtlasRegion& region, std::string_view key, std::string_view value) {
    if (key == "xy") return readPair(value, region.topLeft.x, region.topLeft.y);
    if (key == "size") return readPair(value, region.size.width, region.size.height);
    if (key == "orig") return readPair(value, region.untrimmed.width, region.untrimmed.height);
    if (key == "offset") return readPair(value, region.trimOffset.x, region.trimOffset.y);
    if (key == "rotate") region.rotated = value == "true";
    return true;
}

}  // namespace

std::optional<Atlas> Atlas::parse(std::string_view text) {
    Atlas atlas;
    AtlasRegion* region = nullptr;
    bool pageIsNext = true;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        const size_t colon = line.find(':');
        if (line.empty()) {
            pageIsNext = true;
        } else if (pageIsNext) {
            atlas.pages.push_back({.file = std::string(line)});
            region = nullptr;
            pageIsNext = false;
        } else if (colon == std::string_view::npos) {
            region = &atlas.regions[std::string(line)];
            region->page = static_cast<int>(atlas.pages.size()) - 1;
        } else {
            const std::string_view key = line.substr(0, colon);
            const std::string_view value = trimmed(line.substr(colon + 1));
            if (!(region ? readProperty(*region, key, value) : readProperty(atlas.pages.back(), key, value))) {
                return std::nullopt;
            }
        }
    }
    return atlas;
}

}  // namespace qm::skeleton

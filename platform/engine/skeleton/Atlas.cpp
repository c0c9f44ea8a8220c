#include "engine/skeleton/Atlas.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "engine/Log.h"

namespace qm::skeleton {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view takeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    return line;
}

// Only a region's properties are indented; a page's and the region names are not.
bool isIndented(std::string_view line) {
    return line.starts_with(' ') || line.starts_with('\t');
}

std::string sizeText(Size size) {
    return std::to_string(static_cast<int>(size.width)) + " x " + std::to_string(static_cast<int>(size.height));
}

bool readPair(std::string_view text, float& first, float& second) {
    const std::string copy(text);
    int a = 0;
    int b = 0;
    int used = 0;
    if (std::sscanf(copy.c_str(), "%9d ,%9d%n", &a, &b, &used) != 2 || used != std::ssize(copy)) return false;
    first = static_cast<float>(a);
    second = static_cast<float>(b);
    return true;
}

bool isInteger(std::string_view text) {
    const std::string copy(text);
    int ignored = 0;
    int used = 0;
    return std::sscanf(copy.c_str(), "%9d%n", &ignored, &used) == 1 && used == std::ssize(copy);
}

// Whether a malformed value is the start of a well-formed one, as the last line of a file cut short may be.
bool isStartOfValue(std::string_view key, std::string_view value) {
    if (key == "rotate")
        return std::string_view("true").starts_with(value) || std::string_view("false").starts_with(value);
    const std::string text(value);
    if (key == "index") return isInteger(text + "0");
    float first = 0;
    float second = 0;
    return std::ranges::any_of(std::array{"0", ",0", "0,0"},
                               [&](const char* rest) { return readPair(text + rest, first, second); });
}

// The start of the name of a region's property, as an indented last line cut short before its colon is.
bool isStartOfKey(std::string_view line) {
    constexpr std::array<std::string_view, 6> kKeys = {"rotate", "xy", "size", "orig", "offset", "index"};
    return std::ranges::any_of(kKeys, [line](std::string_view key) { return key.starts_with(line); });
}

enum class Reading { Done, Malformed, Unknown };

Reading outcome(bool wellFormed) {
    return wellFormed ? Reading::Done : Reading::Malformed;
}

Reading readProperty(AtlasPage& page, std::string_view key, std::string_view value) {
    if (key == "size") return outcome(readPair(value, page.size.width, page.size.height));
    // What the picture is made of and how it is sampled are the renderer's own choice.
    if (key == "format" || key == "filter" || key == "repeat") return Reading::Done;
    return Reading::Unknown;
}

Reading readProperty(AtlasRegion& region, std::string_view key, std::string_view value) {
    if (key == "xy") return outcome(readPair(value, region.topLeft.x, region.topLeft.y));
    if (key == "size") return outcome(readPair(value, region.size.width, region.size.height));
    if (key == "orig") return outcome(readPair(value, region.untrimmed.width, region.untrimmed.height));
    if (key == "offset") return outcome(readPair(value, region.trimOffset.x, region.trimOffset.y));
    if (key == "rotate") {
        region.rotated = value == "true";
        return outcome(value == "true" || value == "false");
    }
    if (key == "index") return outcome(isInteger(value));
    return Reading::Unknown;
}

// A file that was cut short may end inside a line, which then has no line end. Such a line is read as any other,
// since hand-written files often end that way; only a malformed one that could be the start of a well-formed one
// counts as cut.
class Parser {
public:
    Atlas read(std::string_view text) {
        while (!text.empty()) {
            isUnended_ = text.find('\n') == std::string_view::npos;
            ++lineNumber_;
            readLine(takeLine(text));
        }
        closeRegion(true);
        if (atlas_.pages.empty()) atlas_.problems.emplace_back("it names no page");
        return std::move(atlas_);
    }

private:
    void readLine(std::string_view raw) {
        const std::string_view line = trimmed(raw);
        const size_t colon = line.find(':');
        if (line.empty()) {
            closeRegion(false);
            pageIsNext_ = true;
        } else if (pageIsNext_) {
            atlas_.pages.push_back({.file = std::string(line)});
            pageIsNext_ = false;
        } else if (colon != std::string_view::npos) {
            readProperty(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)), line);
        } else if (isIndented(raw)) {
            complain(isUnended_ && isStartOfKey(line) ? "is cut short" : "is garbled", line);
            if (region_) region_->page = AtlasRegion::kDamaged;
        } else {
            openRegion(line);
        }
    }

    void readProperty(std::string_view key, std::string_view value, std::string_view line) {
        const Reading reading = region_ ? skeleton::readProperty(*region_, key, value)
                                        : skeleton::readProperty(atlas_.pages.back(), key, value);
        if (region_ && key == "size") hasSize_ = true;
        if (region_ && key == "xy") hasPosition_ = true;
        if (reading == Reading::Unknown) complain("is not understood", line);
        if (reading != Reading::Malformed) return;
        complain(isUnended_ && isStartOfValue(key, value) ? "is cut short" : "has a malformed value", line);
        if (region_) region_->page = AtlasRegion::kDamaged;
    }

    // The first description of a name stands, as it does for the names in a skeleton.
    void openRegion(std::string_view name) {
        closeRegion(false);
        regionName_ = name;
        const bool isNew = !atlas_.regions.contains(regionName_);
        region_ = isNew ? &atlas_.regions[regionName_] : &repeated_;
        *region_ = {.page = static_cast<int>(atlas_.pages.size()) - 1};
        hasSize_ = false;
        hasPosition_ = false;
        if (!isNew) {
            atlas_.problems.push_back("line " + std::to_string(lineNumber_) + " describes the region " +
                                      quoted(regionName_) + " again; the first stands");
        }
    }

    // A region that the file ends in before its size was most likely cut short there.
    void closeRegion(bool atEnd) {
        AtlasRegion* region = std::exchange(region_, nullptr);
        if (!region || region == &repeated_ || region->page == AtlasRegion::kDamaged) return;
        if (!hasSize_) {
            damage(*region, atEnd ? "is cut short: it has no size" : "has no size");
        } else if (region->size.width < 0 || region->size.height < 0) {
            damage(*region, "has a negative size");
        } else if (region->size.width == 0 || region->size.height == 0) {
            damage(*region, "has a size of zero");
        } else if (!hasPosition_) {
            damage(*region, "has no position");
        } else {
            checkTrim(*region);
        }
    }

    // What trimming has left lies within the picture's original size; where it cannot, the region is drawn untrimmed.
    void checkTrim(AtlasRegion& region) {
        const auto [width, height] = region.untrimmed;
        const auto [kept, offset] = std::pair(region.size, region.trimOffset);
        std::string problem;
        if (width == 0 && height == 0) return;
        if (width < kept.width || height < kept.height) {
            problem = "is " + sizeText(kept) + ", larger than its original size of " + sizeText(region.untrimmed);
        } else if (offset.x < 0 || offset.y < 0 || offset.x + kept.width > width || offset.y + kept.height > height) {
            problem = "lies at " + std::to_string(static_cast<int>(offset.x)) + ", " +
                      std::to_string(static_cast<int>(offset.y)) + " beyond its original size of " +
                      sizeText(region.untrimmed);
        } else {
            return;
        }
        region.untrimmed = {};
        region.trimOffset = {};
        atlas_.problems.push_back("the region " + quoted(regionName_) + " " + problem + "; it is drawn untrimmed");
    }

    void damage(AtlasRegion& region, const char* problem) {
        region.page = AtlasRegion::kDamaged;
        atlas_.problems.push_back("the region " + quoted(regionName_) + " " + problem);
    }

    void complain(const char* problem, std::string_view line) {
        atlas_.problems.push_back("line " + std::to_string(lineNumber_) + " " + problem + ": " + quoted(line));
    }

    Atlas atlas_;
    AtlasRegion* region_ = nullptr;  // The one whose properties are being read.
    AtlasRegion repeated_;           // Takes those of a name described before, which are dropped.
    std::string regionName_;
    bool hasSize_ = false;
    bool hasPosition_ = false;
    bool pageIsNext_ = true;
    bool isUnended_ = false;  // The line being read is the last, and has no line end.
    int lineNumber_ = 0;
};

}  // namespace

Rect AtlasRegion::onPage() const {
    const Size covered = rotated ? Size{size.height, size.width} : size;
    return {topLeft.x, topLeft.y, covered.width, covered.height};
}

Size AtlasRegion::whole() const {
    return untrimmed.width > 0 && untrimmed.height > 0 ? untrimmed : size;
}

Atlas Atlas::parse(std::string_view text) {
    return Parser().read(text);
}

// The regions were measured on the picture, so a stated size that disagrees with it is the one in error.
void Atlas::fitToPictures(std::span<const Size> pictures) {
    const auto pictureOf = [&](int page) { return page >= 0 && page < std::ssize(pictures) ? pictures[page] : Size{}; };
    for (int page = 0; page < std::ssize(pages); ++page) {
        const Size stated = pages[page].size;
        const Size picture = pictureOf(page);
        if (stated == Size{} || picture == Size{} || stated == picture) continue;
        problems.push_back("the page " + quoted(pages[page].file, std::string::npos) + " is " + sizeText(stated) +
                           " by the atlas but " + sizeText(picture) + " by its picture");
    }
    std::vector<std::string> outside;
    for (auto& [name, region] : regions) {
        const Size picture = pictureOf(region.page);
        const Rect covered = region.onPage();
        if (picture == Size{} ||
            (covered.x >= 0 && covered.y >= 0 && covered.right() <= picture.width && covered.top() <= picture.height)) {
            continue;
        }
        region.page = AtlasRegion::kDamaged;
        outside.push_back(name);
    }
    std::ranges::sort(outside);
    for (const std::string& name : outside) problems.push_back("the region " + quoted(name) + " lies outside its page");
}

}  // namespace qm::skeleton

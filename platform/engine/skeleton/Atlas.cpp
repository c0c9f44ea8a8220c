#include "engine/skeleton/Atlas.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/Log.h"

namespace qm::skeleton {
namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr size_t kLongestQuote = 60;  // A line of a damaged file, and so a region's name, may be of any length.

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

std::string quoted(std::string_view text, size_t longest = kLongestQuote) {
    if (text.size() <= longest) return '"' + escaped(text) + '"';
    // Not inside a character of several bytes.
    while (longest > 0 && (static_cast<unsigned char>(text[longest]) & 0xc0) == 0x80) --longest;
    return '"' + escaped(text.substr(0, longest)) + "...\"";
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

class Parser {
public:
    Atlas read(std::string_view text) {
        while (!text.empty()) {
            const bool isWhole = text.find('\n') != std::string_view::npos;
            const std::string_view line = takeLine(text);
            ++lineNumber_;
            isWhole ? readLine(line) : readCutLine(line);
        }
        closeRegion();
        if (atlas_.pages.empty()) atlas_.problems.emplace_back("it names no page");
        return std::move(atlas_);
    }

private:
    // A file that was cut short ends inside a line, whose end cannot be told from what was cut away.
    void readCutLine(std::string_view line) {
        if (trimmed(line).empty()) return;
        complain("is cut short", trimmed(line));
        if (region_ && isIndented(line)) region_->page = AtlasRegion::kDamaged;
    }

    void readLine(std::string_view raw) {
        const std::string_view line = trimmed(raw);
        const size_t colon = line.find(':');
        if (line.empty()) {
            closeRegion();
            pageIsNext_ = true;
        } else if (pageIsNext_) {
            atlas_.pages.push_back({.file = std::string(line)});
            pageIsNext_ = false;
        } else if (colon != std::string_view::npos) {
            readProperty(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)), line);
        } else if (isIndented(raw)) {
            complain("is garbled", line);
            if (region_) region_->page = AtlasRegion::kDamaged;
        } else {
            openRegion(line);
        }
    }

    void readProperty(std::string_view key, std::string_view value, std::string_view line) {
        const Reading reading = region_ ? skeleton::readProperty(*region_, key, value)
                                        : skeleton::readProperty(atlas_.pages.back(), key, value);
        if (region_ && key == "size") hasSize_ = true;
        if (reading == Reading::Unknown) complain("is not understood", line);
        if (reading != Reading::Malformed) return;
        complain("has a malformed value", line);
        if (region_) region_->page = AtlasRegion::kDamaged;
    }

    void openRegion(std::string_view name) {
        closeRegion();
        regionName_ = name;
        region_ = &atlas_.regions[regionName_];
        *region_ = {.page = static_cast<int>(atlas_.pages.size()) - 1};
        hasSize_ = false;
    }

    // A region cut short, as at the end of a truncated file, has no size.
    void closeRegion() {
        AtlasRegion* region = std::exchange(region_, nullptr);
        if (!region || region->page == AtlasRegion::kDamaged) return;
        if (!hasSize_) {
            damage(*region, "has no size");
        } else if (region->size.width < 0 || region->size.height < 0) {
            damage(*region, "has a negative size");
        }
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
    std::string regionName_;
    bool hasSize_ = false;
    bool pageIsNext_ = true;
    int lineNumber_ = 0;
};

}  // namespace

Rect AtlasRegion::onPage() const {
    const Size covered = rotated ? Size{size.height, size.width} : size;
    return {topLeft.x, topLeft.y, covered.width, covered.height};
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

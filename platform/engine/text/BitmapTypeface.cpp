// Bitmap fonts in the text form of the .fnt format: one tag a line, followed by key=value pairs.
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/text/Typeface.h"

namespace qm::text {
namespace {

// Far beyond any font's measures, offsets and kerning, in pixels.
constexpr int kLargestMeasure = 1 << 16;
constexpr int kLastCharacter = 0x10ffff;

// The value of a key, without its quotes; nothing when the line lacks the key.
std::optional<std::string_view> field(std::string_view line, const std::string& key) {
    const std::size_t at = line.find(' ' + key + '=');
    if (at == line.npos) return std::nullopt;
    line.remove_prefix(at + key.size() + 2);
    if (line.starts_with('"')) return line.substr(1, line.find('"', 1) - 1);
    return line.substr(0, line.find(' '));
}

// The spaces, which alone may have no picture.
bool isBlank(int character) {
    return character == ' ' || character == '\t' || character == 0xa0 || character == 0x3000 ||
           (character >= 0x2000 && character <= 0x200b);
}

// Its baseline is the top of the line, from which the format measures.
class BitmapTypeface : public Typeface {
public:
    BitmapTypeface(const std::string& description, const std::string& file) {
        std::istringstream lines(description);
        for (std::string line; std::getline(lines, line);) {
            ++lineNumber_;
            if (line.starts_with("common ")) {
                lineHeight_ = integer(line, "lineHeight", 0);
            } else if (line.starts_with("page ")) {
                const std::string picture = Files::namedBy(file, field(line, "file").value_or(""));
                pages_[integer(line, "id", 0)] = picture.empty() ? nullptr : Texture::load(picture);
            } else if (line.starts_with("chars ")) {
                countedGlyphs_ = integer(line, "count", 0, kLastCharacter);
            } else if (line.starts_with("char ")) {
                readGlyph(line);
            } else if (line.starts_with("kerning ")) {
                const int first = integer(line, "first", 0, kLastCharacter);
                kerning_[{first, integer(line, "second", 0, kLastCharacter)}] = integer(line, "amount");
            }
        }
        // A file cut short, or with a character's line lost, still reads as a font, only one without those.
        if (countedGlyphs_ && *countedGlyphs_ != glyphLines_) {
            problems_.push_back("it counts " + std::to_string(*countedGlyphs_) + " characters, and holds " +
                                std::to_string(glyphLines_));
        }
        logProblems(file, problems_);
    }

    bool isUsable() const { return lineHeight_ > 0 && !glyphs_.empty(); }

    float advance(char32_t character, float) override { return glyphs_[character].advance; }
    float lineHeight(float) const override { return lineHeight_; }
    float baselineBelowCentre(float) const override { return -lineHeight_ / 2; }

    float pairKerning(char32_t left, char32_t right, float) override {
        const auto found = kerning_.find({left, right});
        return found == kerning_.end() ? 0 : found->second;
    }

    GlyphImage image(char32_t character, float, int outline, float) override {
        return outline > 0 ? GlyphImage{} : glyphs_[character].image;
    }

private:
    struct Glyph {
        GlyphImage image;
        float advance = 0;
    };

    // A value that is not a whole number within its bounds counts as 0, and is named; a key that is left out is 0.
    int integer(std::string_view line, const std::string& key, int lowest = -kLargestMeasure,
                int highest = kLargestMeasure) {
        const std::string_view digits = field(line, key).value_or("0");
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error == std::errc{} && end == digits.data() + digits.size() && value >= lowest && value <= highest)
            return value;
        const bool isNumber = error == std::errc::result_out_of_range || end == digits.data() + digits.size();
        complain('"' + key + (isNumber ? "\" is out of range: " : "\" is not a number: ") + quoted(digits));
        return 0;
    }

    void complain(const std::string& problem) {
        problems_.push_back("line " + std::to_string(lineNumber_) + ": " + problem);
    }

    // A character's line gives all of these; one that lacks any was garbled.
    void checkGlyphKeys(std::string_view line) {
        std::string lacking;
        for (const char* key : {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance"}) {
            if (!field(line, key)) lacking += (lacking.empty() ? "\"" : ", \"") + std::string(key) + '"';
        }
        if (!lacking.empty()) complain("the character's line lacks " + lacking);
    }

    void readGlyph(std::string_view line) {
        ++glyphLines_;
        const std::size_t problemsBefore = problems_.size();
        checkGlyphKeys(line);
        Texture* page = pages_[integer(line, "page", 0)];
        const int id = integer(line, "id", 0, kLastCharacter);
        const auto number = [&](const char* key, int lowest) { return static_cast<float>(integer(line, key, lowest)); };
        const Rect pixels{number("x", 0), number("y", 0), number("width", 0), number("height", 0)};
        const Rect area{number("xoffset", -kLargestMeasure), -number("yoffset", -kLargestMeasure) - pixels.height,
                        pixels.width, pixels.height};
        const float advance = number("xadvance", 0);  // A pen that steps back would write over its own letters.
        if (!page) return;
        if (problems_.size() == problemsBefore && (pixels.width == 0 || pixels.height == 0) && !isBlank(id)) {
            complain("the character " + std::to_string(id) + " is " + std::to_string(int(pixels.width)) + " x " +
                     std::to_string(int(pixels.height)) + " pixels");
        }
        const bool onPage = pixels.right() <= page->size().width && pixels.top() <= page->size().height;
        if (!onPage && problems_.size() == problemsBefore)
            complain("the character " + std::to_string(id) + " lies outside its page");
        // A character with a damaged number still takes its room, but shows nothing that may be another's.
        const bool drawn = problems_.size() == problemsBefore;
        glyphs_[id] = {drawn ? GlyphImage{page, page->fractionOf(pixels), area} : GlyphImage{}, advance};
    }

    std::vector<std::string> problems_;
    int lineNumber_ = 0;
    std::optional<int> countedGlyphs_;
    int glyphLines_ = 0;
    float lineHeight_ = 0;
    std::map<int, Ref<Texture>> pages_;
    std::map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kerning_;
};

}  // namespace

Typeface* Typeface::loadBitmap(std::string_view file) {
    static std::map<std::string, std::unique_ptr<Typeface>> typefaces;
    const std::string path = Files::locate(file);
    if (const auto found = typefaces.find(path); found != typefaces.end()) return found->second.get();

    const auto description = Files::read(file);
    if (!description) return nullptr;
    auto typeface = std::make_unique<BitmapTypeface>(*description, path);
    if (!typeface->isUsable()) {
        errorLog("Damaged font: %s", path.c_str());
        typeface.reset();  // Each label asks again, and the log names the font once.
    }
    return (typefaces[path] = std::move(typeface)).get();
}

}  // namespace qm::text

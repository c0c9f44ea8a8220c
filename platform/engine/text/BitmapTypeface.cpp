// Bitmap fonts in the text form of the .fnt format: one tag a line, followed by key=value pairs.
#include <charconv>
#include <map>
#include <memory>
#include <sstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/text/Typeface.h"

namespace qm::text {
namespace {

std::string_view field(std::string_view line, const std::string& key) {
    const std::size_t at = line.find(' ' + key + '=');
    if (at == line.npos) return {};
    line.remove_prefix(at + key.size() + 2);
    if (line.starts_with('"')) return line.substr(1, line.find('"', 1) - 1);
    return line.substr(0, line.find(' '));
}

int integer(std::string_view line, const std::string& key) {
    const std::string_view digits = field(line, key);
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// Its baseline is the top of the line, from which the format measures.
class BitmapTypeface : public Typeface {
public:
    BitmapTypeface(const std::string& description, const std::string& folder) {
        std::istringstream lines(description);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("common ")) {
                lineHeight_ = integer(line, "lineHeight");
            } else if (line.starts_with("page ")) {
                pages_[integer(line, "id")] = Texture::load(folder + std::string(field(line, "file")));
            } else if (line.starts_with("char ")) {
                readGlyph(line);
            } else if (line.starts_with("kerning ")) {
                kerning_[{integer(line, "first"), integer(line, "second")}] = integer(line, "amount");
            }
        }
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

    void readGlyph(std::string_view line) {
        Texture* page = pages_[integer(line, "page")];
        if (!page) return;
        const auto number = [line](const char* key) { return static_cast<float>(integer(line, key)); };
        const Rect pixels{number("x"), number("y"), number("width"), number("height")};
        const Rect area{number("xoffset"), -number("yoffset") - pixels.height, pixels.width, pixels.height};
        glyphs_[integer(line, "id")] = {{page, page->fractionOf(pixels), area}, number("xadvance")};
    }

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
    auto typeface = std::make_unique<BitmapTypeface>(*description, path.substr(0, path.rfind('/') + 1));
    if (!typeface->isUsable()) {
        errorLog("Damaged font: %s", path.c_str());
        return nullptr;
    }
    return (typefaces[path] = std::move(typeface)).get();
}

}  // namespace qm::text

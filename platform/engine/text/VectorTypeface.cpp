// TrueType and OpenType fonts through FreeType. Measuring needs no rasterising; glyphs are painted when first shown.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_STROKER_H

// FreeType's own words for its error codes, which it keeps in this header alone.
struct FreeTypeMessage {
    // FreeType's code as the header lists it; messageOf compares it with the error a call
    // returned.
    int code;
    const char* message;
};
// clang-format off
#undef FTERRORS_H_
// The header wraps its list of errors in these three macros, so including it again turns that list
// into this table. FreeType's main header has already included it once, so its guard has to be
// undone first; otherwise nothing would be expanded and the table would not exist.
#define FT_ERROR_START_LIST constexpr FreeTypeMessage kFreeTypeMessages[] = {
#define FT_ERRORDEF(name, code, message) {code, message},
#define FT_ERROR_END_LIST };
#include FT_ERRORS_H
// clang-format on

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/text/Typeface.h"

namespace qm::text {
namespace {

constexpr int kPageSide = 1024;
// Twice the clear border that place() counts as part of each glyph, so neighbouring borders meet
// without overlapping. A glyph 10 wide at x 2 owns pixels 1 to 12, and the next, at x 14, owns
// those from 13.
constexpr int kGlyphGap = 2;
constexpr float kLargestPixelSize = 400;
constexpr float kLeastLineHeight = 1.15f;  // In ems; display fonts leave no room between lines.
constexpr float kSubpixels = 64;           // FreeType's unit of length.

const char* messageOf(FT_Error error) {
    for (const auto& [code, message] : kFreeTypeMessages) {
        if (code == error) return message;
    }
    return "unknown error";
}

// The glyphs on the page that is being filled. A full page is forgotten, and lives on only while labels show it.
class GlyphCache {
public:
    // The face, the glyph, and its size and outline in subpixels.
    using Key = std::tuple<FT_Face, FT_UInt, long, long>;

    struct Rasterised {
        GlyphImage image;  // Its area is in pixels.
        FT_Error error = 0;
    };

    // The reference holds only until the next call, which may start a page and clear the map. For
    // the same reason the result is stored after rasterise() has returned, so that it joins the
    // glyphs of the new page. Failures are kept too and are not tried again while the page lasts.
    const Rasterised& get(const Key& key) {
        if (const auto found = images_.find(key); found != images_.end()) return found->second;
        Rasterised rasterised = rasterise(key);
        return images_[key] = std::move(rasterised);
    }

private:
    Rasterised rasterise(const Key& key) {
        const auto [face, index, size, outline] = key;
        FT_Glyph glyph = nullptr;
        // At 72 dots per inch a point is a pixel, so the size is simply pixels times 64: 24 pixels
        // are 1536.
        FT_Error error = FT_Set_Char_Size(face, 0, size, 72, 72);
        // Outlines are needed even where the font has ready-made bitmaps, since grow() strokes
        // them. Without hinting the shapes agree with the unhinted advances.
        if (!error) error = FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING);
        if (!error) error = FT_Get_Glyph(face->glyph, &glyph);
        if (error) return {.error = error};
        if (outline > 0) grow(glyph, outline);
        Rasterised rasterised;
        // On success this frees the outline and puts a bitmap glyph in its place, which makes the
        // cast below valid. On failure the old glyph stays, so FT_Done_Glyph is right either way.
        rasterised.error = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true);
        if (!rasterised.error) rasterised.image = place(*reinterpret_cast<FT_BitmapGlyph>(glyph));
        FT_Done_Glyph(glyph);
        return rasterised;
    }

    // Replaces the glyph with its outer border, which fills to the same shape widened by the
    // radius on every side. If no stroker can be made, the glyph stays as it is.
    static void grow(FT_Glyph& glyph, long radius) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(glyph->library, &stroker)) return;
        FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
        FT_Stroker_Done(stroker);
    }

    GlyphImage place(const FT_BitmapGlyphRec& glyph) {
        const int width = glyph.bitmap.width, height = glyph.bitmap.rows;
        // Blank glyphs, such as the space, and those over 1020 pixels take no room and give an
        // empty image.
        if (width == 0 || height == 0 || std::max(width, height) > kPageSide - 2 * kGlyphGap) return {};
        makeRoom(width, height);
        page_->paint(x_, y_, width, height, glyph.bitmap.buffer, glyph.bitmap.pitch);

        // A clear pixel all round keeps the edges smooth when the label is scaled or turned.
        const Rect pixels{x_ - 1.f, y_ - 1.f, width + 2.f, height + 2.f};
        x_ += width + kGlyphGap;
        nextRow_ = std::max(nextRow_, y_ + height + kGlyphGap);
        // FreeType measures left and top from the pen position on the baseline, with y upwards, so
        // the lower edge is top minus height. With left 2, top 20 and height 24, the area starts
        // at (1, -5), border included.
        return {page_,
                page_->fractionOf(pixels),
                {glyph.left - 1.f, glyph.top - height - 1.f, pixels.width, pixels.height}};
    }

    // Fills the page row by row, each row starting below the tallest glyph of the one before. At x
    // 1000 a glyph 30 wide would reach 1032, so it moves to the next row. A new page empties the
    // map, whose images lie on the old one.
    void makeRoom(int width, int height) {
        if (x_ + width + kGlyphGap > kPageSide) {
            x_ = kGlyphGap;
            y_ = nextRow_;
        }
        if (page_ && y_ + height + kGlyphGap <= kPageSide) return;
        page_ = Texture::createCanvas(kPageSide);
        images_.clear();
        x_ = y_ = nextRow_ = kGlyphGap;
    }

    std::map<Key, Rasterised> images_;
    Ref<Texture> page_;
    int x_ = 0;
    int y_ = 0;
    int nextRow_ = 0;
};

class VectorTypeface : public Typeface {
public:
    VectorTypeface(FT_Face face, GlyphCache& cache, std::string file)
        : face_(face), cache_(cache), file_(std::move(file)) {
        constexpr float kUsualCapHeight = 0.7f;
        // H has a flat top, so its bearing above the baseline is the height of the capitals.
        // Unscaled loading gives it in font units, whatever size the face was last set to.
        const bool hasCapitals = FT_Get_Char_Index(face, 'H') && FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE) == 0;
        capHeight_ = hasCapitals ? inEms(face->glyph->metrics.horiBearingY) : kUsualCapHeight;
    }

    float advance(char32_t character, float size) override {
        Typeface* supplier = supplierOf(character);
        return supplier == this ? glyph(character).advance * size : supplier->advance(character, size);
    }

    float pairKerning(char32_t left, char32_t right, float size) override {
        FT_Vector kerning{};
        if (FT_HAS_KERNING(face_))
            FT_Get_Kerning(face_, glyph(left).index, glyph(right).index, FT_KERNING_UNSCALED, &kerning);
        return inEms(kerning.x) * size;
    }

    // The descender is negative below the baseline, so subtracting it adds its depth. A font with
    // 0.8 and -0.2 ems makes 1.0, which is raised to 1.15: 23 at size 20.
    float lineHeight(float size) const override {
        return std::max(kLeastLineHeight, inEms(face_->ascender - face_->descender)) * size;
    }

    // Capitals sit in the middle of their line, so a caption is centred on its button in any font.
    float baselineBelowCentre(float size) const override { return capHeight_ * size / 2; }

    GlyphImage image(char32_t character, float size, int outline, float pixelsPerPoint) override {
        if (Typeface* supplier = supplierOf(character); supplier != this) {
            return supplier->image(character, size, outline, pixelsPerPoint);
        }
        if (glyph(character).index == 0 || size <= 0) return {};
        // Size 200 at 3 pixels a point would need 600 pixels, so the scale drops to 2 and the
        // glyph is drawn at 400. Dividing the area by the same scale brings it back to points.
        const float scale = std::min(pixelsPerPoint, kLargestPixelSize / size);
        const auto& [cached, error] = cache_.get({face_, glyph(character).index, std::lround(size * scale * kSubpixels),
                                                  std::lround(outline * scale * kSubpixels)});
        if (error) return damagedGlyph(character, error, size, outline, pixelsPerPoint);
        GlyphImage image = cached;
        image.area = {image.area.x / scale, image.area.y / scale, image.area.width / scale, image.area.height / scale};
        return image;
    }

private:
    struct Glyph {
        FT_UInt index = 0;  // 0 when the font lacks the character.
        float advance = 0;  // In ems.
    };

    float inEms(long units) const { return static_cast<float>(units) / face_->units_per_EM; }

    // A character the font lacks is stored as well, with index 0, so the font is asked once.
    // References stay valid as the map grows.
    const Glyph& glyph(char32_t character) {
        const auto [entry, isNew] = glyphs_.try_emplace(character);
        if (const FT_UInt index = isNew ? FT_Get_Char_Index(face_, character) : 0) {
            FT_Fixed units = 0;
            FT_Get_Advance(face_, index, FT_LOAD_NO_SCALE, &units);
            entry->second = {index, inEms(units)};
        }
        return entry->second;
    }

    // When this typeface is itself the fallback, the result is this, which ends the search instead
    // of calling itself for ever.
    Typeface* supplierOf(char32_t character) { return glyph(character).index == 0 && fallback() ? fallback() : this; }

    // The font is named once, with the first glyph that fails and FreeType's words for it. The text stays readable
    // where the fallback font has the character.
    GlyphImage damagedGlyph(char32_t character, FT_Error error, float size, int outline, float pixelsPerPoint) {
        if (!isNamedDamaged_) {
            isNamedDamaged_ = true;
            errorLog("Damaged font: %s: the glyph of U+%04X cannot be drawn: %s", file_.c_str(),
                     static_cast<unsigned>(character), messageOf(error));
        }
        if (!fallback() || fallback() == this) return {};
        return fallback()->image(character, size, outline, pixelsPerPoint);
    }

    FT_Face face_;
    GlyphCache& cache_;
    std::string file_;
    bool isNamedDamaged_ = false;
    float capHeight_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

// The FreeType library owns the faces.
struct Library {
    Library() { FT_Init_FreeType(&freeType); }
    // The typefaces are destroyed after this body has run, when their faces are already gone, so
    // their destructors must not touch face_.
    ~Library() { FT_Done_FreeType(freeType); }

    std::unique_ptr<Typeface> open(const std::string& file) {
        FT_Face face = nullptr;
        const FT_Error error = FT_New_Face(freeType, file.c_str(), 0, &face);
        if (!error && FT_IS_SCALABLE(face)) return std::make_unique<VectorTypeface>(face, glyphs, file);
        errorLog("Damaged font: %s: %s", file.c_str(), error ? messageOf(error) : "it has no outlines");
        return nullptr;
    }

    FT_Library freeType = nullptr;
    GlyphCache glyphs;
    std::unordered_map<std::string, std::unique_ptr<Typeface>> typefaces;
};

Typeface* fallbackTypeface = nullptr;

}  // namespace

Typeface* Typeface::loadVector(std::string_view file) {
    static Library library;
    const std::string path = Files::locate(file);
    if (path.empty()) {
        reportMissing("file", file);
        return nullptr;
    }
    // Keyed by the located path, so names that lead to the same file share a typeface. A file that
    // failed to open stays as null, and its damage is logged once.
    const auto [entry, isNew] = library.typefaces.try_emplace(path);
    if (isNew) entry->second = library.open(path);
    return entry->second.get();
}

Typeface* Typeface::fallback() {
    return fallbackTypeface;
}

void Typeface::setFallback(Typeface* typeface) {
    fallbackTypeface = typeface;
}

}  // namespace qm::text

/*
 * Keeps a text with its format and turns it into textured quads, doing the costly steps only when
 * something asks for them. A setter that alters the layout drops the cached layout and glyphs; the
 * next question about size or lines lays the text out again, and the next draw also fetches glyph
 * images for the scale in use. Colours stay outside these caches and are mixed in at each draw, so
 * recolouring needs no new layout.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawList.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Typeface.h"
#include "engine/text/Utf8.h"

namespace qm {
namespace {

using text::Typeface;

// How much finer or coarser than the window's pixels to rasterise. Whole octaves keep a zoom from filling the cache.
float detailFor(const Transform& toWorld) {
    // The longer of the two transformed axes decides, so a stretched label is rasterised for its
    // larger side.
    const float scale = std::max(std::hypot(toWorld.a, toWorld.b), std::hypot(toWorld.c, toWorld.d));
    // Written this way round it also catches NaN, which would pass through the clamp.
    if (!(scale > 0)) return 1;
    // The quarter taken off before rounding up lets a slight enlargement keep the coarser step:
    // 1.1 stays at 1, while 1.5 gives 2 and 0.5 gives 0.5. The result lies between 0.25 and 4.
    return std::exp2(std::clamp(std::ceil(std::log2(scale) - 0.25f), -2.f, 2.f));
}

}  // namespace

struct Label::State {
    struct Glyph {
        text::GlyphImage image;  // Its area is in the label's space.
        std::size_t letter = 0;
        bool isOutline = false;
    };

    // T is deduced from the member pointer alone, so the value may convert to the field's type.
    // Setting an equal value keeps the caches.
    template <class T>
    void change(T text::Format::*member, std::type_identity_t<T> value) {
        if (format.*member == value) return;
        format.*member = value;
        forgetLayout();
    }

    void forgetLayout() {
        knownLayout.reset();
        glyphs.clear();
        // No scale that is drawn at equals 0, so the next prepareGlyphs fetches everything again.
        glyphScale = 0;
    }

    // The reference holds only until the next forgetLayout.
    const text::Layout& layout() {
        if (!knownLayout) knownLayout = text::layOut(characters, format);
        return *knownLayout;
    }

    // All outlines come first, so that none covers a neighbouring letter.
    void prepareGlyphs(float pixelsPerPoint) {
        // An exact comparison is enough, as detailFor moves in powers of two: a smooth zoom
        // fetches new glyphs only when it crosses a step.
        if (glyphScale == pixelsPerPoint) return;
        glyphScale = pixelsPerPoint;
        glyphs.clear();
        if (format.outline > 0) addGlyphs(format.outline);
        addGlyphs(0);
    }

    void addGlyphs(int outline) {
        for (const auto& [index, pen] : layout().letters) {
            text::GlyphImage image = format.typeface->image(characters[index], format.size, outline, glyphScale);
            // A letter without an image adds no glyph, so positions in `glyphs` do not match those
            // in `characters`; each glyph carries its letter's index for that reason.
            if (!image.page) continue;
            // The pen lands on a whole pixel of the raster: at a scale of 2, a pen at 3.3 becomes
            // 6.6, then 7, then 3.5.
            image.area.x += std::round(pen.x * glyphScale) / glyphScale;
            image.area.y += std::round(pen.y * glyphScale) / glyphScale;
            glyphs.push_back({std::move(image), index, outline > 0});
        }
    }

    Color colorOf(const Glyph& glyph) const {
        // Letter colours leave the outline alone.
        if (glyph.isOutline) return outlineColor;
        return letterColors.empty() ? textColor : tinted(textColor, letterColors[glyph.letter]);
    }

    std::string text;
    std::u32string characters;
    text::Format format;
    Color textColor;
    Color outlineColor;
    // Empty, or exactly one entry for each character, which lets colorOf index it unchecked.
    std::vector<Color> letterColors;

    std::optional<text::Layout> knownLayout;
    std::vector<Glyph> glyphs;
    float glyphScale = 0;
};

Label* Label::create(std::string_view text, std::string_view fontFile, float fontSize) {
    auto* label = make<Label>();
    label->setFont(fontFile, fontSize);
    label->setText(text);
    return label;
}

Label* Label::createWithSystemFont(std::string_view text, std::string_view /*fontName*/, float fontSize) {
    // The empty file name makes setFont leave the fallback typeface in place, whatever font was
    // named.
    return create(text, "", fontSize);
}

Label* Label::createWithBitmapFont(std::string_view text, std::string_view fntFile) {
    auto* label = make<Label>();
    // Written directly rather than through change, as a label just made has no layout to forget.
    label->state_->format.typeface = Typeface::loadBitmap(fntFile);
    label->setText(text);
    return label;
}

Label::Label() : state_(std::make_unique<State>()) {
    state_->format.typeface = Typeface::fallback();
    setAnchor(Anchor::Centre);
}

// Defined here because unique_ptr needs the complete State to destroy it.
Label::~Label() = default;

void Label::setFallbackFont(std::string_view fontFile) {
    Typeface::setFallback(Typeface::loadVector(fontFile));
}

const std::string& Label::text() const {
    return state_->text;
}

void Label::setText(std::string_view text) {
    // The same text again also keeps the letter colours, which a new text clears below.
    if (text == state_->text) return;
    state_->text = text;
    state_->characters = decodeUtf8(state_->text);
    state_->letterColors.clear();
    state_->forgetLayout();
}

void Label::setFont(std::string_view fontFile, float fontSize) {
    // Without a file, or with one that cannot be loaded, the label keeps its typeface.
    Typeface* typeface = fontFile.empty() ? nullptr : Typeface::loadVector(fontFile);
    if (typeface) state_->change(&text::Format::typeface, typeface);
    state_->change(&text::Format::size, fontSize);
}

float Label::fontSize() const {
    return state_->format.size;
}

void Label::setBox(Size box) {
    state_->change(&text::Format::box, box);
}

void Label::setAlignment(HAlign horizontal, VAlign vertical) {
    state_->change(&text::Format::horizontal, horizontal);
    state_->change(&text::Format::vertical, vertical);
}

void Label::setLineHeight(float height) {
    // Zero or a negative height takes away a height set earlier.
    state_->change(&text::Format::lineHeight, height > 0 ? std::optional(height) : std::nullopt);
}

void Label::setKerning(float extraSpacing) {
    state_->change(&text::Format::kerning, extraSpacing);
}

void Label::setOutline(Color color, int width) {
    // The colour is read at each draw, so only a change of width costs a new layout.
    state_->outlineColor = color;
    state_->change(&text::Format::outline, std::max(width, 0));
}

Color Label::textColor() const {
    return state_->textColor;
}

void Label::setTextColor(Color color) {
    state_->textColor = color;
}

int Label::letterCount() const {
    return static_cast<int>(state_->characters.size());
}

void Label::setLetterColor(int index, Color color) {
    if (index < 0 || index >= letterCount()) return;
    // White leaves the other letters as they were, since the colours multiply. Once the list is
    // filled, this changes nothing.
    state_->letterColors.resize(letterCount(), kWhite);
    state_->letterColors[index] = color;
}

int Label::lineCount() const {
    return state_->layout().lineCount;
}

Size Label::contentSize() const {
    return state_->layout().size;
}

void Label::draw(DrawList& list, const Transform& toWorld) {
    const Color tint = displayedColor();
    // Leaves before any glyph is fetched, so a label that stays invisible costs no rasterising.
    if (tint.a == 0) return;
    // With 2 pixels to a point and a label enlarged 1.5 times, the detail is 2 and glyphs are made
    // at 4 pixels to a point.
    state_->prepareGlyphs(list.pixelsPerPoint() * detailFor(toWorld));

    // Text is crisp only where its pixels meet the window's.
    const Vec2 origin = list.snappedToPixel({toWorld.tx, toWorld.ty});
    // Only the origin moves; scale and rotation stay as they were.
    const Transform snapped{toWorld.a, toWorld.b, toWorld.c, toWorld.d, origin.x, origin.y};
    for (const auto& glyph : state_->glyphs) {
        const Color color = tinted(state_->colorOf(glyph), tint);
        list.addQuad(Quad::of(glyph.image.area, snapped, color, glyph.image.source), {glyph.image.page}, globalZ());
    }
}

}  // namespace qm

// What a label looks like, as data. The language is decided here, when the label is made.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Label.h"

namespace qm {

namespace Font {
constexpr const char* Display = "fonts/Capital Tolvar Regular.ttf";
constexpr const char* Heavy = "fonts/Impact.ttf";
constexpr const char* Black = "fonts/Arial Black.ttf";
constexpr const char* Chinese = "fonts/DFHei-W12-WIN-BF.ttf";
constexpr const char* ChineseBody = "fonts/KaiGenGothicHWTW-Bold.ttf";
}  // namespace Font

constexpr Color kDarkText{59, 59, 59};
constexpr Color kGreyText{153, 153, 153};

// Where a label waits until it is first put on its bone.
constexpr Vec2 kOffScreen{-100, -100};

struct Outline {
    Color color;
    int width = 0;
};

// What may differ between the languages.
struct Face {
    const char* font = nullptr;
    float size = 0;
    float kerning = 0;
    Outline outline;
    float lineHeight = 0;        // 0: the font's own.
    std::optional<Color> color;  // In place of the style's.
};

struct LabelStyle {
    Face english;
    Face chinese;  // Left out: the English face serves both.
    Color color = kWhite;
    Vec2 anchor = Anchor::Centre;
    Size box;
    HAlign align = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;
    int z = 1;
    float globalZ = 0;
    bool hidden = false;

    // Variations, for styles that differ in one thing.
    constexpr LabelStyle colored(Color value) const { return with(&LabelStyle::color, value); }
    constexpr LabelStyle anchored(Vec2 value) const { return with(&LabelStyle::anchor, value); }
    constexpr LabelStyle atZ(int value) const { return with(&LabelStyle::z, value); }
    constexpr LabelStyle atGlobalZ(float value) const { return with(&LabelStyle::globalZ, value); }
    constexpr LabelStyle startingHidden(bool value = true) const { return with(&LabelStyle::hidden, value); }

    const Face& face() const;

private:
    template <class T>
    constexpr LabelStyle with(T LabelStyle::*member, T value) const {
        LabelStyle copy = *this;
        copy.*member = value;
        return copy;
    }
};

// The commonest style: the display font of either language, at a size for each.
constexpr LabelStyle displayStyle(float englishSize, float chineseSize, Color color = kWhite) {
    return {.english = {Font::Display, englishSize}, .chinese = {Font::Chinese, chineseSize}, .color = color};
}

// Makes a label and adds it to `parent`.
Label* addLabel(Node* parent, std::string_view text, const LabelStyle& style, Vec2 position = kOffScreen);
Label* addLabel(Node* parent, int textId, const LabelStyle& style, Vec2 position = kOffScreen);

// Gives a label the style's face and colour for the language that is stored now.
void restyle(Label* label, const LabelStyle& style);

// 35000 reads "35,000".
std::string groupDigits(int number);

}  // namespace qm

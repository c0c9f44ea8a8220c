/*
 * Wraps text greedily to the box's width and sets its letters on baselines, with y growing
 * upwards. layOut takes lines one after another, each starting where the one before it ended, and
 * aligns them only afterwards, since a box without a width or height takes the text's own measure.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/Typeface.h"

namespace qm::text {
namespace {

constexpr std::u32string_view kNeverFirst = U"，。、！？：；）」』》】…～,.!?:;)%";
constexpr std::u32string_view kNeverLast = U"（「『《【(";

struct Line {
    std::size_t first = 0;
    // One for each character, spaces and control characters too, so that first plus a pen's
    // position is the character's index in the text.
    std::vector<float> pens;
    float width = 0;
    std::size_t next = 0;  // Where the following line starts.
};

bool isIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// A space is tested first, so after one even a closing mark may start a line. In 你好。 with room for
// two, the break falls before 好, which goes down with its mark.
bool mayBreakBetween(char32_t left, char32_t right) {
    if (left == ' ') return true;
    if (kNeverFirst.find(right) != kNeverFirst.npos || kNeverLast.find(left) != kNeverLast.npos) return false;
    return isIdeographic(left) || isIdeographic(right);
}

float widthOf(char32_t character, const Format& format) {
    if (character < ' ') return 0;
    const float advance = format.typeface->advance(character, format.size);
    return advance > 0 ? advance + 2 * format.outline : 0;
}

// As many letters from `first` on as fit. A word that is wider than the box is broken where it meets the edge.
Line takeLine(std::u32string_view text, std::size_t first, const Format& format) {
    Line line{first};
    std::size_t lastBreak = first;
    float pen = 0, inkWidth = 0, widthAtBreak = 0;
    std::size_t i = first;
    for (; i < text.size() && text[i] != '\n'; ++i) {
        const float width = widthOf(text[i], format);
        if (i > first && width > 0)
            pen += format.kerning + format.typeface->pairKerning(text[i - 1], text[i], format.size);
        // A space never overflows; it may hang past the edge, and the break comes after it.
        if (i > first && text[i] != ' ') {
            const bool overflows = format.box.width > 0 && pen + width > format.box.width;
            // Letters 4 wide in a box of 10 get pens 0 and 4; the third would reach 12, so with no
            // earlier break the line ends before it. As i is beyond first, every line takes at
            // least one character and layOut moves on.
            if (mayBreakBetween(text[i - 1], text[i]) || (overflows && lastBreak == first)) {
                lastBreak = i;
                // Leaves out the spaces before the break, which would shift centred and
                // right-aligned lines.
                widthAtBreak = inkWidth;
            }
            if (overflows) {
                line.pens.resize(lastBreak - first);
                line.width = widthAtBreak;
                line.next = lastBreak;
                return line;
            }
        }
        line.pens.push_back(pen + format.outline);
        pen += width;
        if (text[i] != ' ') inkWidth = pen;
    }
    line.width = pen;
    // Steps over the newline, or beyond the text's end, which stops layOut. A final newline thus
    // gives one more, empty line.
    line.next = i + 1;
    return line;
}

float share(HAlign alignment) {
    return alignment == HAlign::Left ? 0 : alignment == HAlign::Centre ? 0.5f : 1;
}

float share(VAlign alignment) {
    return alignment == VAlign::Top ? 0 : alignment == VAlign::Centre ? 0.5f : 1;
}

}  // namespace

Layout layOut(std::u32string_view characters, const Format& format) {
    if (characters.empty() || !format.typeface) return {format.box};

    std::vector<Line> lines;
    float widest = 0;
    for (std::size_t first = 0; first <= characters.size(); first = lines.back().next) {
        lines.push_back(takeLine(characters, first, format));
        widest = std::max(widest, lines.back().width);
    }

    const float lineHeight = format.lineHeight.value_or(format.typeface->lineHeight(format.size) + 2 * format.outline);
    const float textHeight = lineHeight * lines.size();
    const Size size{format.box.width > 0 ? format.box.width : widest,
                    format.box.height > 0 ? format.box.height : textHeight};
    // For text 40 high in a box of 100, this is 100, 70 or 40.
    const float top = size.height - (size.height - textHeight) * share(format.vertical);

    Layout layout{size, static_cast<int>(lines.size())};
    float baseline = top - lineHeight / 2 - format.typeface->baselineBelowCentre(format.size);
    for (const Line& line : lines) {
        const float left = (size.width - line.width) * share(format.horizontal);
        for (std::size_t i = 0; i < line.pens.size(); ++i) {
            if (characters[line.first + i] > ' ')
                layout.letters.push_back({line.first + i, {left + line.pens[i], baseline}});
        }
        baseline -= lineHeight;
    }
    return layout;
}

}  // namespace qm::text

/*
 * Draws a bitmap font: a page of glyphs as a PNG and a text file that says where each lies. Every
 * character is rendered as a text shape on its own canvas, the canvases are packed on one page,
 * and the text is written from their places. Characters, glyphs, tops and spots share one index,
 * so their order must stay the same.
 */
#include <cmath>

#include "Makers.h"
#include "drawing/Page.h"
#include "drawing/Shape.h"

namespace art {
namespace {

constexpr double kSpaceWidth = 0.3;

std::string field(const std::string& name, double value) {
    return " " + name + "=" + std::to_string(std::lround(value));
}

}  // namespace

void makeBitmapFont(const Statement& statement, const Palette& palette, Output& output) {
    if (statement.words.size() != 4) statement.fail("needs a path, the characters, a size and a colour");
    const std::string& path = statement.words[0];
    const std::string& characters = statement.words[1];
    const double size = Arguments(statement).number(statement.words[2]);

    // Each glyph is a text shape, centred on the middle of the line.
    std::vector<Canvas> glyphs;
    std::vector<double> tops;
    for (const char character : characters) {
        // Each byte is taken as a character and its value becomes the id, which holds for ASCII
        // alone.
        if (character & 0x80) statement.fail("takes only ASCII characters");
        const Statement text{
            statement.where, "text", {{character}, toText(size), statement.words[3]}, statement.options};
        const Shape drawing = readDrawing({text}, palette);
        Box box = drawing.bounds().isEmpty() ? Box::around({size * kSpaceWidth, 2}) : drawing.bounds().grown(1);
        // Whole edges give one pixel to a unit: 0.4 to 9.2 becomes 0 to 10, drawn 10 pixels wide.
        box = {std::floor(box.left), std::floor(box.bottom), std::ceil(box.right), std::ceil(box.top)};
        glyphs.push_back(drawing.render(box, box.size().x, box.size().y));
        tops.push_back(box.top);
    }

    const Page page = pack(glyphs);
    const auto pageFile = output.claim(path + ".png", statement);
    page.canvas.savePng(pageFile);
    std::string text = "info face=\"stand-in\"" + field("size", size) + " padding=0,0,0,0 spacing=0,0\ncommon" +
                       field("lineHeight", size) + field("base", 0.85 * size) + field("scaleW", page.canvas.width()) +
                       field("scaleH", page.canvas.height()) + " pages=1\npage id=0 file=\"" +
                       pageFile.filename().string() + "\"\nchars" + field("count", glyphs.size()) + "\n";
    // The yoffset counts down from the top of the line, whose middle lies half the size below. At
    // size 40 a glyph whose top is 15 above the middle gets 5.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        text += "char" + field("id", characters[i]) + field("x", page.spots[i].x) + field("y", page.spots[i].y) +
                field("width", glyphs[i].width()) + field("height", glyphs[i].height()) + " xoffset=0" +
                field("yoffset", size / 2 - tops[i]) + field("xadvance", glyphs[i].width()) + " page=0\n";
    }
    writeFile(output.claim(path, statement), text);
}

}  // namespace art

#include "engine/DrawList.h"
#include "engine/PictureTest.h"
#include "engine/text/Utf8.h"

namespace qm {
namespace {

class Labels : public PictureTest {
protected:
    static float widthOf(const char* text) { return Label::create(text, kHeavyFont, 50)->contentSize().width; }
};

TEST_F(Labels, WrapAtTheBox) {
    const struct {
        const char* text;
        float width;
        int lines;
    } cases[] = {
        {"", 100, 0},
        {"one\n\nthree", 0, 3},
        {"roll the die", widthOf("roll the die") + 1, 1},
        {"roll the die", widthOf("roll the") + 1, 2},
        {"mm mmm mm", widthOf("mm mm") + 1, 3},
        {"mmmmm", widthOf("mm") + 1, 3},
        {"abc", 1, 3},
        {"一二三四五六", 151, 2},
        {"一二三。五六", 151, 3},
    };
    for (const auto& [text, width, lines] : cases) {
        Label* label = Label::create(text, kHeavyFont, 50);
        label->setBox({width, 0});
        label->setLineHeight(70);
        EXPECT_EQ(label->lineCount(), lines) << text;
        EXPECT_EQ(label->contentSize().height, 70 * lines) << text;
    }
}

TEST_F(Labels, SizeFollowsEachChangeAtOnce) {
    Label* label = Label::create("一二三", kDisplayFont, 50);
    EXPECT_FLOAT_EQ(label->contentSize().width, 150);
    label->setKerning(-10);
    EXPECT_FLOAT_EQ(label->contentSize().width, 130);
    label->setOutline(kBlack, 6);
    EXPECT_FLOAT_EQ(label->contentSize().width, 166);
    label->setFont(kChineseFont, 100);
    EXPECT_FLOAT_EQ(label->contentSize().width, 316);
    label->setBox({500, 300});
    EXPECT_EQ(label->boundingBox(), (Rect{-250, -150, 500, 300}));
}

TEST_F(Labels, BrokenUtf8IsReplacedByteByByte) {
    EXPECT_EQ(decodeUtf8("a\xE4\xB8z\xC0\x80\xED\xA0\x80\xF0"), U"a\uFFFD\uFFFDz\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(encodeUtf8(decodeUtf8("aé骰🎲")), "aé骰🎲");
    EXPECT_EQ(Label::create("\xFF\xE4", kHeavyFont, 50)->letterCount(), 2);
}

TEST_F(Labels, TheSystemFontIsTheChineseOneAndNoComplaint) {
    const float width = Label::createWithSystemFont("骰子 ok", "Arial", 50)->contentSize().width;
    EXPECT_GT(width, 0);
    EXPECT_FLOAT_EQ(width, Label::create("骰子 ok", kChineseFont, 50)->contentSize().width);
    EXPECT_EQ(log, "");
}

TEST_F(Labels, MissingAndDamagedFontsAreNamedAndStoodInFor) {
    write("bad.ttf", "not a font");
    write("bad.fnt", "char id=");
    for (const char* font : {"bad.ttf", "absent.ttf"}) {
        EXPECT_GT(Label::create("text", font, 50)->contentSize().width, 0);
        EXPECT_THAT(log, testing::HasSubstr(font));
    }
    logged();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Label::createWithBitmapFont("1", "bad.fnt")->contentSize(), Size{});
    const std::string lines = logged();
    EXPECT_THAT(lines, testing::HasSubstr("Damaged font: bad.fnt"));
    EXPECT_EQ(lines.find("Damaged font"), lines.rfind("Damaged font")) << "named once";
    write("pageless.fnt",
          "common lineHeight=10 base=8\npage id=0 file=\"gone.png\"\n"
          "char id=49 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n");
    scene().add(Label::createWithBitmapFont("1", "pageless.fnt"));
    frames(1);
    EXPECT_THAT(log, testing::HasSubstr("gone.png"));
}

// Each font has one character on an 8-pixel page, which a damaged number in its line leaves without a picture.
TEST_F(Labels, DamagedNumbersInABitmapFontAreNamed) {
    const struct {
        const char* glyph;
        const char* problem;
        float width = 10;  // The advance of two characters, which stands unless it is damaged itself.
    } cases[] = {
        {"x=0 y=0 width=4 height=4 xadvance=-1", "line 3: \"xadvance\" is out of range: \"-1\"", 0},
        {"x=0 y=0 width=2147483648 height=4", "line 3: \"width\" is out of range: \"2147483648\""},
        {"x=0 y=-1 width=4 height=4", "line 3: \"y\" is out of range: \"-1\""},
        {"x=0 y=0 width=4 height=4x", "line 3: \"height\" is not a number: \"4x\""},
        {"x=6 y=0 width=4 height=4", "line 3: the character 49 lies outside its page"},
    };
    writePicture("page.png", 8, kRed, kRed);
    for (int i = 0; i < std::ssize(cases); ++i) {
        const std::string font = "font" + std::to_string(i) + ".fnt";
        write(font, "common lineHeight=10 base=8\npage id=0 file=\"page.png\"\nchar id=49 " +
                        std::string(cases[i].glyph) + " xoffset=0 yoffset=0 xadvance=5 page=0\n");
        Label* label = scene().add(Label::createWithBitmapFont("11", font));
        frames(1);
        EXPECT_FLOAT_EQ(label->contentSize().width, cases[i].width) << cases[i].glyph;
        EXPECT_THAT(logged(), testing::HasSubstr(font + ": " + cases[i].problem));
        DrawList list;
        Director::collect(list);
        EXPECT_TRUE(list.items().empty()) << cases[i].glyph;
        label->removeFromParent();
    }
}

}  // namespace
}  // namespace qm

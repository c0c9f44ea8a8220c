/*
 * Draws small scenes into an offscreen window and compares pixels, and decodes pictures built byte
 * by byte to check what is accepted and what is logged. A test builds its nodes and calls shoot(),
 * which draws a frame and keeps a copy of it; at() and pixelsOf() read that copy, so a change to
 * the scene shows up only after another shoot(). Positions are design points from the bottom left,
 * two to a pixel. Pictures and skeletons are written as files before the nodes that load them are
 * drawn.
 */
#include <png.h>

#include "engine/DrawList.h"
#include "engine/PictureTest.h"
#include "engine/ScrollView.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "support/Jpeg.h"
#include "support/StandardError.h"

namespace qm {
namespace {

using testing::HasSubstr;

// A design area of 400 x 400 points, shown at half size.
class Drawing : public PictureTest {
protected:
    // The window's side in pixels; the design area is twice as long.
    static constexpr int kSide = 200;

    void SetUp() override { open(); }

    void open() {
        std::string error;
        // The old window is closed before the new one opens, so there are never two at once.
        window_.reset();
        window_ = Window::open({.size = {kSide, kSide}, .offscreen = true}, error);
        ASSERT_TRUE(window_) << error;
        Director::setDesignSizeWithoutBorder({2 * kSide, 2 * kSide});
    }

    void shoot() {
        window_->drawFrame();
        shot_ = window_->readPixels();
    }

    Color at(int x, int y) const {
        // Two points make a pixel, and the picture's rows count from the top: y = 0 reads row 199
        // and y = 399 reads row 0. Alpha is dropped, so that results compare equal to opaque
        // colours.
        const Color pixel = shot_.at(x / 2, kSide - 1 - y / 2);
        return {pixel.r, pixel.g, pixel.b};
    }

    // Counts pixels, not points: steps of two visit each pixel once, so an area of 100 x 100
    // points holds at most 50 * 50.
    int pixelsOf(Color color, const Rect& area) const {
        int count = 0;
        for (int y = area.y; y < area.top(); y += 2) {
            for (int x = area.x; x < area.right(); x += 2) count += at(x, y) == color;
        }
        return count;
    }

    static Node* patch(Color color, Rect area, float globalZ = 0) {
        Node* layer = ColorLayer::create(color, area.size());
        layer->setPosition(area.origin());
        layer->setGlobalZ(globalZ);
        return layer;
    }

    static Sprite* sprite(const char* name, Vec2 centre) {
        Sprite* made = Sprite::create(name);
        made->setPosition(centre);
        return made;
    }

    // A skeleton whose 64-point square, red above and blue below, lies 100 points right of its origin until "raise"
    // has turned it a quarter of the way round.
    Skeleton* armSkeleton() {
        // The upper half is red and the lower half blue, which lets a test tell which way the
        // square is turned.
        writePicture("arm.png", 64, kRed, kBlue);
        write("arm.atlas",
              "\narm.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
              "hand\n  rotate: false\n  xy: 0, 0\n  size: 64, 64\n  orig: 64, 64\n  offset: 0, 0\n  index: -1\n");
        // The offset of 100 belongs to the attachment, so turning the arm bone swings the square
        // around the origin instead of spinning it in place.
        write("arm.json", R"({
            "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
            "slots": [{"name": "hand", "bone": "arm", "attachment": "hand"}],
            "skins": {"default": {"hand": {"hand": {"x": 100, "width": 64, "height": 64}}}},
            "animations": {"raise": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.1, "angle": 90}]}}}}
        })");
        return Skeleton::create("arm");
    }

    static constexpr Rect kAll{0, 0, 400, 400};

private:
    std::unique_ptr<Window> window_;
    Image shot_;
};

// All start at the left edge and differ in width, so each strip shows the topmost layer that
// reaches it. White wins up to 50 by its global z in spite of its local -5. The green of 300 lies
// behind its red parent and appears only beyond 200.
TEST_F(Drawing, GlobalZSortsFirstThenTheTree) {
    scene().addChild(patch(kWhite, {0, 0, 50, 100}, 0.1f), -5);
    Node* parent = scene().add(patch(kRed, {0, 0, 200, 100}));
    parent->addChild(patch(kGreen, {0, 0, 300, 100}), -1);
    parent->addChild(patch(kGreen, {0, 0, 150, 100}));
    parent->addChild(patch(kBlue, {0, 0, 100, 100}));
    shoot();
    EXPECT_THAT((std::array{at(25, 50), at(75, 50), at(125, 50), at(175, 50), at(250, 50), at(350, 50)}),
                testing::ElementsAre(kWhite, kBlue, kGreen, kRed, kGreen, kBlack));
}

TEST_F(Drawing, ClipsNestAndInvertAtAnyGlobalZ) {
    // The bands cover x from 0 to 100 and from 200 to 300, up to y = 300. The box keeps y from 100
    // up, and the inverted hole leaves out x from 50 to 250 between y = 200 and 250.
    Node* twoBands = patch(kBlack, {0, 0, 100, 300}, 11);
    twoBands->addChild(patch(kBlack, {200, 0, 100, 300}, 11));
    auto* outer = scene().add(ClippingNode::create(twoBands));
    auto* box = outer->add(ClippingNode::create(patch(kBlack, {0, 100, 400, 300})));
    auto* hole = box->add(ClippingNode::create(patch(kBlack, {50, 200, 200, 50})));
    hole->setInverted(true);
    outer->setGlobalZ(11);
    outer->addChild(patch(kBlue, kAll, 11));
    // Red passes all three clips, while blue passes the outer one alone and shows where red is cut
    // away. Green, at 12, is drawn between them, so clipping has to be switched off for it and set
    // up again for red.
    hole->addChild(patch(kRed, kAll, 13));
    scene().addChild(patch(kGreen, {0, 140, 400, 20}, 12));
    shoot();
    EXPECT_EQ(at(20, 120), kRed);
    EXPECT_EQ(at(280, 220), kRed);
    EXPECT_EQ(at(70, 220), kBlue) << "in the hole";
    EXPECT_EQ(at(20, 50), kBlue) << "below the box";
    EXPECT_EQ(at(150, 120), kBlack) << "between the bands";
    EXPECT_EQ(at(20, 350), kBlack) << "above the bands";
    EXPECT_EQ(at(150, 150), kGreen) << "not clipped, though drawn between clipped quads";
    EXPECT_EQ(at(20, 150), kRed);
}

TEST_F(Drawing, AScrollViewShowsOnlyWhatHasGlidedIntoItsView) {
    Node* content = patch(kRed, {0, 0, 600, 400});
    content->addChild(patch(kBlue, {300, 0, 300, 400}));
    auto* view = scene().add(ScrollView::create({200, 100}, content));
    view->setPosition(100, 100);
    // The glide takes 6 of the 10 frames. Shifted by (-200, -50), the view shows the content from
    // x = 200 to 400, so the change from red to blue at 300 falls in its middle and each colour
    // fills 50 x 50 pixels.
    view->scrollTo({-200, -50}, 0.1f);
    frames(10);
    shoot();
    EXPECT_EQ(pixelsOf(kRed, {100, 100, 100, 100}), 50 * 50);
    EXPECT_EQ(pixelsOf(kBlue, {200, 100, 100, 100}), 50 * 50);
    EXPECT_EQ(pixelsOf(kBlack, kAll), kSide * kSide - 100 * 50);
}

TEST_F(Drawing, AlphaThresholdCutsByAMovingStencilsPixels) {
    // The lower half's alpha is 60 / 255, about 0.24.
    writePicture("mask.png", 100, kWhite, {255, 255, 255, 60});
    auto* clip = scene().add(ClippingNode::create(sprite("mask.png", {100, 100})));
    clip->addChild(patch(kRed, kAll));
    // At 1 the alpha is not tested and the whole quad cuts. At 0.5 the lower half falls below the
    // threshold, and at 0 its 0.24 is enough again.
    for (const auto& [threshold, lowerHalf] : {std::pair{1.f, kRed}, {0.5f, kBlack}, {0.f, kRed}}) {
        clip->setAlphaThreshold(threshold);
        shoot();
        EXPECT_EQ(at(100, 130), kRed);
        EXPECT_EQ(at(100, 70), lowerHalf) << threshold;
    }
    // The stencil is not among the clip's children, yet its timers must run and its new place must
    // move the cut.
    clip->stencil()->after(0, [clip] { clip->stencil()->setX(300); });
    frames(2);
    shoot();
    EXPECT_EQ(at(100, 130), kBlack);
    EXPECT_EQ(at(300, 130), kRed);
}

TEST_F(Drawing, PicturesBlendStretchAndOutliveTheWindow) {
    writePicture("flag.png", 60, kRed, kBlue);
    scene().add(sprite("flag.png", {50, 50}));
    scene().add(sprite("flag.png", {150, 50}))->setOpacity(128);
    auto* panel = scene().add(make<NineSliceSprite>());
    // The part that stretches begins 40 pixels from the picture's top and is 10 high, so it lies
    // in the blue half. The red 30 pixels keep their height and end at y = 320 on the panel;
    // stretched evenly, they would reach down to 200.
    panel->setImage("flag.png", {}, {20, 40, 20, 10});
    panel->setContentSize({100, 300});
    panel->setPosition(300, 200);
    // The nodes stay while the window is replaced, so their pictures have to appear again in a
    // window that has not drawn them before.
    for (int window = 0; window < 2; ++window) {
        open();
        shoot();
        EXPECT_EQ(at(50, 70), kRed);
        EXPECT_EQ(at(50, 30), kBlue);
        // Half-transparent red over black: 255 * 128 / 255, give or take one for rounding.
        EXPECT_NEAR(at(150, 70).r, 128, 1);
        EXPECT_EQ(at(300, 335), kRed);
        EXPECT_EQ(at(300, 300), kBlue) << "only the lower half stretches";
    }
}

// A screen's first frame decodes its new pictures together; each must still land where it is drawn.
TEST_F(Drawing, ManyNewPicturesInOneFrameEachShowTheirOwnAndADamagedOneIsNamed) {
    const Color colours[] = {kRed, kGreen, kBlue, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {128, 128, 128}};
    for (int i = 0; i < 7; ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        // The sizes differ as well as the colours, so no two pictures are alike.
        writePicture(name, 40 + i, colours[i], colours[i]);
        scene().add(sprite(name.c_str(), {30.0f + 55 * i, 50}));
    }
    writePicture("torn.png", 64, kRed, kRed);
    std::string torn = *Files::read("torn.png");
    // Flips every bit in the middle third and leaves the beginning and the end intact, so the file
    // still looks like a PNG at first.
    for (std::size_t at = torn.size() / 3; at < torn.size() * 2 / 3; ++at) torn[at] = static_cast<char>(~torn[at]);
    write("torn.png", torn);
    scene().add(sprite("torn.png", {50, 150}));
    shoot();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(at(30 + 55 * i, 50), colours[i]) << i;
    EXPECT_THAT(logged(), HasSubstr("torn.png"));
}

// A one-pixel TIFF with a tag that no reader knows, of which the TIFF library warns by itself.
std::string tiffWithAnUnknownTag() {
    // The length is given because the string contains zero bytes, at which it would otherwise end.
    // The last four bytes say that the directory of tags starts at offset 8.
    std::string bytes("II*\0\x08\0\0\0", 8);
    const auto put = [&bytes](std::uint32_t value, int size) {
        // Lowest byte first, as the "II" at the start promises.
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
    };
    constexpr std::uint16_t kShort = 3, kLong = 4, kUnknown = 65000;
    // The pixel follows the header of 8 bytes, the tag count of 2, nine tags of 12 and the closing
    // 4, so at offset 122. A tag more or less changes the 9.
    constexpr std::uint32_t kPixelAt = 8 + 2 + 9 * 12 + 4;
    // TIFF wants its tags in ascending order, so the unknown one comes last.
    const std::uint32_t tags[][3] = {{256, kShort, 1}, {257, kShort, 1}, {258, kShort, 8},
                                     {259, kShort, 1}, {262, kShort, 1}, {273, kLong, kPixelAt},
                                     {277, kShort, 1}, {279, kLong, 1},  {kUnknown, kShort, 7}};
    put(std::size(tags), 2);
    for (const auto& [tag, type, value] : tags) {
        put(tag, 2);
        put(type, 2);
        put(1, 4);
        // A short value sits in the first two of these four bytes; with the lowest byte first,
        // writing it as four puts it there.
        put(value, 4);
    }
    // No further directory follows.
    put(0, 4);
    return bytes + '\x80';
}

// A PNG with a bad checksum in its pixels, one with a bad checksum in a comment that can be done without, and a picture
// in a format whose library prints its complaints.
TEST_F(Drawing, ThePictureLibrarySpeaksOnlyThroughTheLogOnceForEachPicture) {
    writePicture("pixels.png", 32, kRed, kRed);
    std::string pixels = *Files::read("pixels.png");
    const std::size_t data = pixels.find("IDAT");
    // A chunk's length stands in the four bytes before its name, highest byte first. The lower two
    // are enough for so small a picture: 1 and 44 make 300. Name and pixels skipped, this is the
    // first byte of the checksum, and one flipped bit spoils it.
    pixels[data + 4 +
           (static_cast<std::uint8_t>(pixels[data - 1]) | static_cast<std::uint8_t>(pixels[data - 2]) << 8)] ^= 1;
    write("pixels.png", pixels);
    writePicture("comment.png", 32, kBlue, kBlue);
    std::string comment = *Files::read("comment.png");
    // The signature of 8 bytes and the header chunk of 25: length, name, 13 bytes of data and
    // checksum.
    constexpr std::size_t kAfterHeader = 33;
    // A text chunk with 3 bytes of data and zeros for a checksum. The explicit 15 keeps the zero
    // bytes in the string.
    comment.insert(kAfterHeader, std::string("\0\0\0\x03tEXta\0b\0\0\0\0", 15));
    write("comment.png", comment);
    write("tiff.png", tiffWithAnUnknownTag());

    // Made before the first decoding, so that whatever the libraries print by themselves is
    // caught.
    const StandardError standardError;
    scene().add(sprite("pixels.png", {50, 50}));
    scene().add(sprite("comment.png", {150, 50}));
    scene().add(sprite("tiff.png", {250, 50}));
    shoot();
    // The second frame must not log the same pictures again.
    shoot();
    EXPECT_EQ(standardError.written(), "");
    EXPECT_EQ(at(150, 50), kBlue) << "a warning leaves the picture shown";
    const std::string lines = logged();
    EXPECT_THAT(lines, HasSubstr("pixels.png: IDAT: CRC error\n"));
    EXPECT_THAT(lines, HasSubstr("comment.png: tEXt: CRC error\n"));
    EXPECT_THAT(lines, HasSubstr("Damaged picture: tiff.png: the file is no PNG or JPEG picture\n"));
    EXPECT_EQ(std::ranges::count(lines, '\n'), 3) << lines;
}

// A two-pixel RGBA PNG of `depth` bits a channel whose colours are given in 8 bits; `gamma` writes a gAMA chunk with
// that file gamma, `sRgb` an sRGB chunk.
std::string pngOf(int depth, const std::vector<Color>& colours, double gamma, bool sRgb) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over its output piece by piece, and each piece is appended to the string.
    png_set_write_fn(
        png, &bytes,
        [](png_structp png, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, colours.size(), 1, depth, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The colour chunks belong to the info that png_write_info() writes, so they are set before
    // it.
    if (gamma > 0) png_set_gAMA(png, info, gamma);
    if (sRgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    std::vector<png_byte> row;
    for (const Color& c : colours) {
        for (const std::uint8_t channel : {c.r, c.g, c.b, c.a}) {
            row.push_back(channel);
            // For example 80 becomes 80 * 257 = 20560, whose two bytes are both 80, so their order
            // does not matter.
            if (depth == 16) row.push_back(channel);  // So that each channel is the 8-bit value times 257.
        }
    }
    png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// Art is drawn as it was painted: the decoder converts no colours, whatever depth and colour chunks a picture has.
TEST_F(Drawing, APicturesPixelsComeOutAsTheFileHoldsThem) {
    // The second pixel is half transparent, so multiplying by alpha would show too: its 200 would
    // come out as about 100.
    const std::vector<Color> colours = {{80, 68, 129, 255}, {200, 30, 7, 128}};
    const struct {
        int depth;
        double gamma;
        bool sRgb;
    } cases[] = {{16, 0, false}, {16, 1.0, false}, {16, 1 / 2.2, true}, {8, 1.0, false}, {8, 0, false}};
    for (const auto& [depth, gamma, sRgb] : cases) {
        std::string complaint;
        const std::optional<Image> image = Image::decode(pngOf(depth, colours, gamma, sRgb), &complaint);
        ASSERT_TRUE(image) << depth;
        // A colour chunk is no damage, so nothing may be said about it.
        EXPECT_EQ(complaint, "");
        EXPECT_EQ(image->at(0, 0), colours[0]) << depth << " bits, gamma " << gamma << (sRgb ? ", sRGB" : "");
        EXPECT_EQ(image->at(1, 0), colours[1]) << depth << " bits, gamma " << gamma << (sRgb ? ", sRGB" : "");
    }
}

// A JPEG of 64 x 48 pixels, red above and blue below, with a fine pattern of green that gives its scan some length.
std::string redOverBlueJpeg(bool progressive) {
    JpegPicture picture{.width = 64, .height = 48, .progressive = progressive};
    for (int i = 0; i < picture.width * picture.height; ++i) {
        // The pixels run row by row from the top, so the first half of them is the upper half of
        // the picture.
        const bool upper = i < picture.width * picture.height / 2;
        const auto green = static_cast<std::uint8_t>(i * 7919 % 13);
        picture.rgb.insert(picture.rgb.end(), {std::uint8_t(upper ? 255 : 0), green, std::uint8_t(upper ? 0 : 255)});
    }
    return jpegOf(picture);
}

// The pixels of a JPEG cut short or garbled are not all the file's: the library would make up grey for the rest. A
// header that claims a huge picture is refused before its pixels are read, for the few bytes of a file can claim any.
TEST_F(Drawing, AJpegIsMeasuredByItsHeaderAndShownOnlyWhenItsPixelsAreWhole) {
    const std::string whole = redOverBlueJpeg(false);
    // Within the coded pixels a byte of 0xff is followed by a zero or a restart mark, so these two
    // bytes cannot occur there by chance, and the last match is the start of the scan.
    const std::size_t scan = whole.rfind("\xff\xda");
    std::string garbled = whole;
    // 0xff and a zero stand for one data byte of 0xff, so the damage stays inside the coded pixels
    // and does not look like a marker. The first 20 bytes are left alone, which keeps the scan's
    // own header whole.
    for (std::size_t at = scan + 20; at < scan + 60; at += 2) garbled.replace(at, 2, "\xff\0", 2);  // Ones alone.
    // An empty complaint marks the pictures that must decode. "long" claims only 160000 pixels and
    // is refused for its side, "many" for its area. "cut" and "garbled" keep a size because
    // measuring needs no more than the header, but they give no image.
    const struct {
        const char* name;
        std::string bytes;
        std::optional<Size> size;
        const char* complaint;
    } cases[] = {
        {"whole", whole, Size{64, 48}, ""},
        {"progressive", redOverBlueJpeg(true), Size{64, 48}, ""},
        {"huge", withClaimedSize(whole, 65500, 65500), {}, "claims 65500 x 65500 pixels"},
        {"long", withClaimedSize(whole, 20000, 8), {}, "claims 20000 x 8 pixels"},
        {"many", withClaimedSize(whole, 4096, 4096), {}, "claims 4096 x 4096 pixels"},
        {"empty", withClaimedSize(whole, 0, 48), {}, "Empty JPEG image"},
        {"cut", whole.substr(0, (scan + whole.size()) / 2), Size{64, 48}, "Premature end of JPEG file"},
        {"garbled", garbled, Size{64, 48}, "Corrupt JPEG data"},
    };
    for (const auto& [name, bytes, size, complaint] : cases) {
        SCOPED_TRACE(name);
        write(name, bytes);
        EXPECT_EQ(Texture::measureFile(name), size);
        std::string said;
        const std::optional<Image> image = Image::decode(bytes, &said);
        // An empty complaint matches any text, so for good pictures this line proves nothing; the
        // next one does.
        EXPECT_THAT(said, HasSubstr(complaint));
        EXPECT_EQ(image.has_value(), std::string_view(complaint).empty());
        if (!image) continue;
        // The coding is lossy, so three channels together may be off by less than 30. Row 5 lies
        // in the red half, row 40 in the blue.
        EXPECT_LT(std::abs(image->at(10, 5).r - 255) + image->at(10, 5).b + std::abs(image->at(10, 40).b - 255), 30);
        // JPEG holds no alpha, so the decoder has to fill it in as opaque.
        EXPECT_EQ(image->at(10, 40).a, 255);
    }
}

TEST_F(Drawing, AdditiveAndGreyQuads) {
    struct Swatches : Node {
        void draw(DrawList& list, const Transform& toWorld) override {
            // Loaded at drawing time, so the picture must have been written before shoot().
            const Texture* red = Texture::load("red.png");
            list.addQuad(Quad::of({0, 0, 100, 100}, toWorld, kWhite), {red, Blend::Additive}, 0);
            list.addQuad(Quad::of({100, 0, 100, 100}, toWorld, kWhite), {.texture = red, .grey = true}, 0);
            list.addQuad(Quad::of({200, 0, 100, 100}, toWorld, kWhite), {red}, 0);
        }
    };
    writePicture("red.png", 8, kRed, kRed);
    scene().addChild(patch(kBlue, kAll));
    scene().addChild(make<Swatches>());
    shoot();
    // Red added to the blue underneath. The plain quad further right hides the blue instead.
    EXPECT_EQ(at(50, 50), (Color{255, 0, 255}));
    // Grey by brightness rather than by average: red counts for 0.299, and 0.299 * 255 is about
    // 76, where a plain average would give 85.
    EXPECT_EQ(at(150, 50), (Color{76, 76, 76}));
    EXPECT_EQ(at(250, 50), kRed);
}

TEST_F(Drawing, OutlinedLabelsInEachLanguage) {
    // The label is centred at x = 200, so each of the two letters has one half of the window to
    // itself.
    Label* label = scene().add(Label::create("", kDisplayFont, 120));
    label->setPosition(200, 200);
    label->setOutline(kBlue, 6);
    label->setTextColor({255, 255, 0});
    for (const char* text : {"OH", "骰子"}) {
        SCOPED_TRACE(text);
        label->setText(text);
        // Coloured anew after each change of text. Index 1 is the second letter, so no yellow may
        // be left in the right half.
        label->setLetterColor(1, kRed);
        shoot();
        const Rect box = label->boundingBox(), left{0, 0, 200, 400}, right{200, 0, 200, 400};
        EXPECT_GT(pixelsOf({255, 255, 0}, left), 150);
        EXPECT_EQ(pixelsOf({255, 255, 0}, right), 0);
        EXPECT_GT(pixelsOf(kRed, right), 100);
        EXPECT_GT(pixelsOf(kBlue, box), 300);
        // The outline must lie within the label's box, give or take one pixel, which is two
        // points.
        EXPECT_EQ(pixelsOf(kBlue, kAll), pixelsOf(kBlue, {box.x - 2, box.y - 2, box.width + 4, box.height + 4}));
    }
}

TEST_F(Drawing, ALabelKeepsItsGlyphsWhenTheCacheMovesOn) {
    scene().add(Label::create("Dice", kHeavyFont, 100))->setPosition(200, 200);
    shoot();
    const int lit = pixelsOf(kWhite, kAll);
    ASSERT_GT(lit, 100);
    // Forty sizes of a huge letter push glyphs through the cache while the first label stays on
    // the stage. They are drawn far to the left, so they add no pixels to the count, and the first
    // label must look just as it did.
    for (int size = 700; size < 740; ++size) {
        Label* outOfSight = scene().add(Label::create("W", kHeavyFont, size));
        outOfSight->setX(-5000);
        shoot();
        outOfSight->removeFromParent();
        frames(1);
    }
    EXPECT_EQ(pixelsOf(kWhite, kAll), lit);
}

TEST_F(Drawing, BitmapFontLetters) {
    writePicture("digits.png", 80, kRed, kGreen);
    write("digits.fnt",
          "common lineHeight=100 base=80\npage id=0 file=\"digits.png\"\n"
          "char id=49 x=0 y=0 width=40 height=40 xoffset=0 yoffset=0 xadvance=50 page=0\n"
          "char id=50 x=0 y=40 width=40 height=40 xoffset=0 yoffset=60 xadvance=60 page=0\n"
          "kerning first=49 second=50 amount=-4\n");
    Label* label = scene().add(Label::createWithBitmapFont("1?2", "digits.fnt"));
    // The font has no "?", so it takes no width and keeps the pair 1 and 2 from being kerned: 50 +
    // 60 = 110. Side by side they lose 4, which makes 106.
    EXPECT_EQ(label->contentSize(), (Size{110, 100}));
    label->setText("12");
    label->setAnchor(Anchor::BottomLeft);
    EXPECT_EQ(label->contentSize(), (Size{106, 100}));
    shoot();
    // Offsets count down from the top of the 100-point line. The 1 fills y from 60 to 100. The 2
    // starts 60 further down and fills 0 to 40, from x = 46, which leaves the place above it
    // black.
    EXPECT_EQ(at(20, 80), kRed);
    EXPECT_EQ(at(70, 20), kGreen);
    EXPECT_EQ(at(70, 80), kBlack);
}

TEST_F(Drawing, APosedSkeleton) {
    Skeleton* arm = scene().add(armSkeleton());
    arm->setPosition(200, 200);
    shoot();
    // The square's middle is at (300, 200), so these points lie 16 above and below the line
    // between the colours.
    EXPECT_EQ(at(300, 216), kRed);
    EXPECT_EQ(at(300, 184), kBlue);

    arm->play(0, "raise");
    frames(10);
    shoot();
    // A quarter turn counterclockwise brings the square above the origin and turns its red upper
    // half to the left. The 10 frames outlast the 0.1 s of the animation.
    EXPECT_EQ(at(184, 300), kRed);
    EXPECT_EQ(at(216, 300), kBlue);
    EXPECT_EQ(at(300, 216), kBlack);
}

TEST_F(Drawing, ASkeletonStencilCutsOutItsPoseAsItMoves) {
    Skeleton* stencil = armSkeleton();
    stencil->setPosition(200, 200);
    auto* clip = scene().add(ClippingNode::create(stencil));
    clip->addChild(patch(kGreen, kAll));
    shoot();
    // Green shows where the square is, and none of the skeleton's own red or blue: a stencil gives
    // its shape, not its colours.
    EXPECT_EQ(at(300, 200), kGreen);
    EXPECT_EQ(at(200, 300), kBlack);

    // The animation has to advance although the skeleton is a stencil and not a child, and the cut
    // has to follow the new pose.
    stencil->play(0, "raise");
    frames(10);
    shoot();
    EXPECT_EQ(at(200, 300), kGreen);
    EXPECT_EQ(at(300, 200), kBlack);
}

}  // namespace
}  // namespace qm

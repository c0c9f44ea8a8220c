// Descriptions go through the builder, and what it makes through the engine's own loaders.
#include <algorithm>

#include "Makers.h"
#include "engine/Files.h"
#include "engine/Skeleton.h"
#include "engine/StageTest.h"
#include "engine/Texture.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/particles/EmitterSettings.h"
#include "language/Expander.h"
#include "support/TemporaryFolder.h"

namespace {

using qm::Skeleton;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class BuilderTest : public qm::StageTest {
protected:
    // The engine's loaders look under the same folder the builder writes to, so a test can load by
    // relative name what it has just built.
    BuilderTest() { qm::Files::setResourceRoot(root()); }

    std::string root() const { return folder_.path() + "/Resources"; }

    // The description is written to a real file because messages name it: with the default name
    // they begin "test.art:" and the line number. The shared library of definitions is read along
    // with it.
    art::Block read(const std::string& description, const std::string& name = "test") const {
        const std::string file = folder_.path() + "/" + name + ".art";
        art::writeFile(file, description);
        return art::readDescription(file, ART_LIBRARY).statements;
    }

    // Returns the list of the files made.
    std::string build(const std::string& description, const std::string& name = "test") const {
        // The list is kept outside Resources, beside the description. Building again under the
        // same name replaces the list but leaves earlier output in place, which the tidying test
        // relies on.
        art::Output output(root());
        art::makeAll(read(description, name), output);
        const std::string list = folder_.path() + "/" + name + ".list";
        art::writeFile(list, output.list());
        return list;
    }

    // The body must be indented, since it becomes the contents of the "skeleton test" line put
    // before it. The skeleton is added to the scene, and the reference is good only while it stays
    // there.
    Skeleton& buildSkeleton(const std::string& body) const {
        build("skeleton test\n" + body);
        Skeleton* skeleton = Skeleton::create("test");
        scene().addChild(skeleton);
        return *skeleton;
    }

private:
    TemporaryFolder folder_;
};

TEST_F(BuilderTest, ExpandsVariablesLoopsAndTemplates) {
    // Expected words each end in "|", so a wrong split shows as well as a wrong value. In the
    // first case w is 10: w/4 - -1 is 3.5, "(b)" inside quotes stays text, and $w.png is the
    // variable followed by ".png", whereas $size.y in the next case picks a part. In the template
    // cases, "t b=5 4" gives the first free place, a, the 4, and contents sees the caller's x, not
    // the template's own.
    const std::pair<const char*, const char*> cases[] = {
        {"let w 10\nsay (w/4 - -1) \"a $w (b) $(w*2)\" ${w}x $w.png", "3.5|a 10 (b) 20|10x|10.png|"},
        {"let size 3,-4\nsay $size.y (size.x*2 + max(1, 2))", "-4|8|"},
        {"for i in 1..3 : if (i != 2) : say $i", "1|3|"},
        {"for a b in x 1 y 2 : say $a$b$a.index", "x10|y21|"},
        {"table t id name\n  1 one\n  2 \"t w o\"\nfor row in @t : say $row.name", "one|t w o|"},
        {"if a == b : say yes\nelse : say no # a comment", "no|"},
        {"define t a b=$a c=3 : say $a $b $c\nt 1 c=9; t b=5 4", "1|1|9|4|5|3|"},
        {"define t x : for i in 1..2 : contents\nlet x outer\nt inner : say $x", "outer|outer|"},
        {"say a \\\n    #ff0000", "a|#ff0000|"}};
    for (const auto& [description, expected] : cases) {
        std::string said;
        for (const art::Statement& statement : read(description)) {
            // Only what "say" receives counts; any other statement left after expansion is
            // ignored.
            if (statement.keyword != "say") continue;
            for (const auto& word : statement.words) said += word + "|";
        }
        EXPECT_EQ(said, expected) << description;
    }
}

TEST_F(BuilderTest, NamesTheLineOfEachMistake) {
    // Each entry holds just a fragment of the message. Line numbers count blank lines, as the
    // second case shows, and an animation that names an unsuitable slot is reported at the
    // animation, not at the slot.
    const std::pair<const char*, const char*> cases[] = {
        {"picture a.png 8\n  rect 8 rde", "test.art:2: rect: \"rde\" is not a colour"},
        {"picture a.png 8\n\n  rect 8 red rond=2", "test.art:3: rect: has no option \"rond\""},
        {"picture a.png $size", "test.art:1: there is no variable \"size\""},
        {"picture a.png 8\n    rect 8 red\n  rect 4 red", "test.art:3: the indentation"},
        {"skeleton a\n  animation in : pop-in box", "test.art:2: through "},
        {"skeleton a\n  button b s 9,9 colour=red", "test.art:2: there is no option \"colour\""},
        {"skeleton a\n  slot s : rect 8 red\n  animation in : show s 0=t", "test.art:3: show: the slot \"s\" has no"},
        {"define t : t\nt", "uses itself without end"},
        {"picture ../a.png 8", "outside the resource folder"},
        {"picture a.png 8\nskeleton a", "test.art:2: skeleton: a.png is also described at"}};
    for (const auto& [description, message] : cases) {
        EXPECT_THAT([&] { build(description); }, ThrowsMessage<art::Error>(HasSubstr(message)));
    }
}

TEST_F(BuilderTest, TidyingRefusesClashesAndRemovesWhatIsNoLongerDescribed) {
    // Both lists claim ui/b.png, so tidying them together must fail.
    const std::string first = build("picture ui/a.png ui/b.png 4", "first");
    const std::string second = build("picture ui/b.png 4", "second");
    EXPECT_THAT(
        [&] {
            art::tidy(root(), {first, second});
        },
        ThrowsMessage<art::Error>(HasSubstr("ui/b.png is also described at")));

    // Only the second list is passed now. ui/a.png is still on disk from the first build but no
    // list given here names it, so it goes, while ui/b.png stays.
    art::tidy(root(), {build("picture ui/b.png 4", "second")});
    EXPECT_FALSE(qm::Files::exists("ui/a.png"));
    EXPECT_TRUE(qm::Files::exists("ui/b.png"));
}

TEST_F(BuilderTest, PicturesHaveYUpAndStraightAlpha) {
    // The picture is 2 wide and 4 high with its origin in the middle. The red rectangle centred at
    // y = 1 spans y from 0 to 2, the top half, which is rows 0 and 1 of the image. The eraser
    // centred at x = 0.5 then clears the whole right column.
    build("picture a.png 2,4 : rect 2,2 #ff0000/50 at=0,1; rect 1,4 white at=0.5,0 erase");
    const auto image = qm::Image::decode(art::readFile(root() + "/a.png"));
    ASSERT_TRUE(image);
    // One pixel per unit at four bytes each makes 32 bytes. The check must stop the test on
    // failure, because the lambda below indexes with a fixed row of 8 bytes.
    ASSERT_EQ(image->pixels.size(), 2u * 4 * 4);
    const auto pixel = [&](int x, int y) {
        return std::vector(&image->pixels[8 * y + 4 * x], &image->pixels[8 * y + 4 * x] + 4);
    };
    // Half-transparent red keeps its full 255; multiplied by alpha it would read 128. The empty
    // bottom row, checked last, would be red if y pointed down.
    EXPECT_THAT(pixel(0, 0), ElementsAre(255, 0, 0, 128));
    EXPECT_EQ(pixel(1, 0)[3], 0);
    EXPECT_EQ(pixel(0, 3)[3], 0);
}

TEST_F(BuilderTest, AButtonIsDrawnInItsHitBoxWhateverItsDetail) {
    // With anchor=left, 40,-100 is the middle of the left edge. The box therefore runs from x = 40
    // to 940 and from y = -100 - 150 = -250 to 50. The tc label adds a second image, which must
    // fill the same box.
    Skeleton& skeleton = buildSkeleton("  button btn \"ui/a b\" 900,300 40,-100 anchor=left label=OK tc=好");
    for (const char* image : {"ui/a b", "ui/a b_tc"}) {
        skeleton.setAttachment("ui/a b", image);
        const qm::Rect box = skeleton.slotBounds("ui/a b");
        EXPECT_THAT((std::array{box.x, box.y, box.right(), box.top()}), ElementsAre(40, -250, 940, 50));
    }
}

TEST_F(BuilderTest, AnimationsPlayAsDescribed) {
    // The turn goes to 400 degrees, more than a full circle, so taking the shorter way round would
    // show: after 0.25 s the wheel must be at 100, not 10. The fade has not begun by then, so
    // "dim" is hidden, while "kept" opts out with nofade.
    Skeleton& skeleton = buildSkeleton(R"(
  bone wheel : slot dim alpha=0.5 : rect 8 red
  slot kept nofade : for name in zebra ant : skin $name : rect 8 red
  animation turn length=2 : rotate wheel 0=0 1=400; fade-in * delay=0.5; event done 1
)");
    // Skins keep the order of the description, after "default"; sorting would put "ant" before
    // "zebra".
    EXPECT_THAT(skeleton.skinNames(), ElementsAre("default", "zebra", "ant"));
    EXPECT_FLOAT_EQ(skeleton.play(0, "turn"), 2);
    skeleton.onEvent([&](int, const std::string& event) { note(event); });

    skeleton.update(0.25f);
    EXPECT_NEAR(skeleton.bone("wheel").rotation, 100, 0.5);
    EXPECT_EQ(skeleton.slot("dim").a, 0);
    EXPECT_EQ(skeleton.slot("kept").a, 1);
    skeleton.update(1);
    // At 1.25 s the fade is over and has reached the slot's own alpha of 0.5 rather than 1. The
    // event at 1 s has been passed on this update.
    EXPECT_NEAR(skeleton.slot("dim").a, 0.5, 0.01);
    EXPECT_EQ(happened(), "done");
}

// The description's language cannot spell a quote, so these statements are put together by hand.
TEST_F(BuilderTest, SkeletonNamesComeBackWholeWhateverTheyHold) {
    // One name serves bone, slot, skin, attachment, animation and event, so each place where a
    // name is written or read back meets the quote, backslash, tab and non-ASCII letters.
    const std::string name = "a \"quote\", a back\\slash, a\ttab and 中文";
    const art::Statement skin{"test", "skin", {name}, {}, {{"test", "rect", {"8", "#ff0000"}}}};
    const art::Statement bone{"test", "bone", {name}, {}, {{"test", "slot", {name}, {}, {skin}}}};
    const art::Statement animation{"test", "animation", {name}, {{"length", "1"}}, {{"test", "event", {name, "0.5"}}}};
    art::Output output(root());
    art::makeAll({{"test", "skeleton", {"test"}, {}, {bone, animation}}}, output);

    Skeleton* skeleton = Skeleton::create("test");
    ASSERT_TRUE(skeleton);
    scene().addChild(skeleton);
    EXPECT_TRUE(skeleton->hasBone(name));
    EXPECT_THAT(skeleton->slotNames(), ElementsAre(name));
    EXPECT_THAT(skeleton->skinNames(), ElementsAre("default", name));
    skeleton->setSkin(name);
    EXPECT_TRUE(skeleton->findAttachment(name, name));
    const auto& events = skeleton->eventKeys(name);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, name);
}

TEST_F(BuilderTest, ParticlesFindTheirTextureWhateverItsName) {
    // A plist is XML, where "&" and "<" have to be escaped, so a texture name written raw would
    // not be read back.
    build("particles \"fx/salt & <pepper>.plist\"");
    const auto settings = qm::EmitterSettings::load("fx/salt & <pepper>.plist");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->texture);
}

TEST_F(BuilderTest, MusicHasItsPitchAndLoopsWithoutAGap) {
    // Four steps of one beat at 120 beats a minute last 2 s. The dashes must hold the note, as
    // rests would lower the count of cycles.
    build("music a.m4a tempo=120 : voice sine \"A4 - - -\" step=1");
    const auto decoder = qm::SoundDecoder::open(root() + "/a.m4a");
    ASSERT_TRUE(decoder);
    std::vector<int> left;
    for (auto piece = decoder->next(); !piece.empty(); piece = decoder->next()) {
        // Samples of the two channels alternate, so every second one is taken. An empty piece
        // marks the end.
        for (size_t i = 0; i < piece.size(); i += 2) left.push_back(piece[i]);
    }
    const double seconds = 1.0 * left.size() / qm::SoundDecoder::kSampleRate;
    ASSERT_NEAR(seconds, 2, 0.03);
    int cycles = 0;
    // Each rise from below zero counts as one cycle, about 880 over 2 s for A4 at 440 Hz.
    for (size_t i = 1; i < left.size(); ++i) cycles += left[i - 1] < 0 && left[i] >= 0;
    EXPECT_NEAR(cycles / seconds, 440, 3);
    // Silence at either end would be heard as a gap on looping. At 44,100 samples a second one
    // cycle takes about 100, so 150 samples of the held note must include a peak. The duration
    // asserted above also guarantees that there are enough samples for both ranges.
    EXPECT_GT(*std::max_element(left.end() - 150, left.end()), 200);
    EXPECT_GT(*std::max_element(left.begin(), left.begin() + 150), 200);
}

}  // namespace

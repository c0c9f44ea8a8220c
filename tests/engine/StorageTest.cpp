/*
 * Checks how files, and the settings among them, are found, read, quoted in the log and written.
 * Files are put into the fixture's folder, the engine is called on them, and both its answer and
 * the log are compared. The settings cases go through one shared store, which open() points at a
 * file and flush() writes out; what was set after the last flush is gone after the next open().
 */
#include <algorithm>
#include <filesystem>

#include <functional>
#include <ranges>

#include "engine/DrawList.h"
#include "engine/Label.h"
#include "engine/Particles.h"
#include "engine/ResourceTest.h"
#include "engine/SettingsStore.h"
#include "engine/Skeleton.h"
#include "engine/Texture.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using StorageTest = ResourceTest;

TEST_F(StorageTest, FilesAreFoundFromTheRootThenThroughTheSearchPathsInOrder) {
    for (const char* folder : {"first", "second"}) {
        fs::create_directory(pathOf(folder));
        Files::addSearchPath(folder);
        write(folder + "/a"s, folder);
        write(folder + "/b"s, folder);
    }
    write("a", "root");
    EXPECT_EQ(Files::read("a"), "root");
    EXPECT_EQ(Files::read("b"), "first");
    // The case of the letters counts, and a folder does not pass for a file.
    EXPECT_FALSE(Files::exists("B"));
    EXPECT_FALSE(Files::exists("first"));

    // Asked before the file exists, so that a remembered miss would show when the file turns up
    // below, as a remembered hit would after its removal.
    EXPECT_EQ(Files::read("late"), std::nullopt);
    EXPECT_THAT(logged(), HasSubstr("late"));
    write("second/late", "here");
    EXPECT_EQ(Files::read("late"), "here");
    Files::remove(Files::locate("late"));
    EXPECT_FALSE(Files::exists("late"));
}

// Art that names a picture outside the resources, where a picture lies ready to be taken: none of it may take it.
// An endless emitter of particles as large as the picture that it names.
std::string plist(const std::string& picture) {
    return "<plist><dict><key>maxParticles</key><real>5</real><key>particleLifespan</key><real>1</real>"
           "<key>duration</key><real>-1</real><key>startParticleSize</key><real>7</real><key>startColorAlpha</key>"
           "<real>1</real><key>textureFileName</key><string>" +
           picture + "</string></dict></plist>";
}

TEST_F(StorageTest, ArtNamesNoPictureOutsideTheResources) {
    constexpr int kSide = 7;  // No other picture has this size.
    constexpr Size kOutsideSize{kSide, kSide};
    const Image outside{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 255)};
    ASSERT_TRUE(outside.savePng(pathOf("outside.png")));
    fs::create_directories(pathOf("res/particles"));
    // From here on the root is res, so the picture just saved exists but lies beside it, while
    // write() still takes its paths from the folder above.
    Files::setResourceRoot(pathOf("res"));
    const std::string region = "hand\n  rotate: false\n  xy: 0, 0\n  size: 7, 7\n  orig: 7, 7\n  offset: 0, 0\n";
    write("res/arm.json", R"({"bones": [{"name": "root"}], "slots": [{"name": "hand", "bone": "root",
        "attachment": "hand"}], "skins": {"default": {"hand": {"hand": {"width": 7, "height": 7}}}}})");
    // A relative name is resolved from the folder of the file that holds it: `../../outside.png`
    // in res/particles/up.plist leads out of res/particles and then out of res, to the picture
    // saved above.
    const struct {
        const char* file;
        std::string text;
        std::string name;  // As the file has it.
        std::function<Node*()> create;
    } cases[] = {
        {"res/particles/up.plist", plist("../../outside.png"), "../../outside.png",
         [] { return Particles::create("particles/up.plist"); }},
        {"res/particles/whole.plist", plist(pathOf("outside.png")), pathOf("outside.png"),
         [] { return Particles::create("particles/whole.plist"); }},
        {"res/arm.atlas", "\n../outside.png\nsize: 7,7\n" + region, "../outside.png",
         [] { return Skeleton::create("arm"); }},
        {"res/digits.fnt",
         "common lineHeight=8\npage id=0 file=\"../outside.png\"\n"
         "char id=49 x=0 y=0 width=7 height=7 xoffset=0 yoffset=0 xadvance=8 page=0\n",
         "../outside.png", [] { return Label::createWithBitmapFont("1", "digits.fnt"); }},
    };
    for (const auto& [file, text, name, create] : cases) {
        write(file, text);
        scene().add(create());
        // Half a second at 60 frames a second, within the particles' lifespan of one second, so a
        // picture taken wrongly would be drawn.
        frames(30);
        DrawList list;
        Director::collect(list);
        EXPECT_TRUE(std::ranges::none_of(list.items(), [&](const DrawList::Item& item) {
            return item.material.texture && item.material.texture->size() == kOutsideSize;
        })) << file;
        // The log names the file from the root, so the four characters of `res/` are dropped, but
        // it quotes the picture's name exactly as the file has it.
        EXPECT_THAT(logged(), AllOf(HasSubstr(std::string(file).substr(4)),
                                    HasSubstr('"' + name + "\" lies outside the resources")));
        scene().removeAllChildren();
    }
}

// However the resource folder is written, what its art names inside it is found, and what lies beside it is not.
TEST_F(StorageTest, AnUntidyResourceFolderStillHoldsItsArt) {
    fs::create_directories(pathOf("res/cover"));
    write("res/cover/cover.atlas", "\ncover.png\n");
    const std::string res = pathOf("res");
    // Five spellings of one folder: with a dot, with a doubled slash, with a step down and up
    // again, and two relative to the working directory.
    for (const std::string& root : {res + "/.", res + "//", res + "/cover/..", "./" + fs::relative(res).string(),
                                    (fs::relative(res) / ".").string()}) {
        Files::setResourceRoot(root);
        const std::string atlas = Files::locate("cover/cover.atlas");
        ASSERT_NE(atlas, "") << root;
        EXPECT_EQ(Files::namedBy(atlas, "cover.png"), res + "/cover/cover.png") << root;
        // Two steps up from res/cover leave res, and an empty name stands for the refusal.
        EXPECT_EQ(Files::namedBy(atlas, "../../outside.png"), "") << root;
        EXPECT_THAT(logged(), AllOf(HasSubstr("\"../../outside.png\" lies outside"), Not(HasSubstr("cover.png\""))))
            << root;
    }
}

// A name is shortened from its middle, so that its start and its end stay: a name from inside a file to a short line,
// a file's name only beyond the longest path that can be opened.
TEST_F(StorageTest, ANameOfAMegabyteIsQuotedShort) {
    const std::string name = "start-" + std::string(1 << 20, 'n') + "-end";
    write("long.plist", "<plist><dict><key>maxParticles</key><real>5</real><key>textureFileName</key><string>" + name +
                            "</string></dict></plist>");
    write("long.json", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": ")" + name + R"("}]})");
    write("long.atlas", "\nlong.png\nsize: 1,1\n");
    scene().add(Particles::create("long.plist"));
    scene().add(Skeleton::create("long"));
    frames(1);
    const std::string lines = logged();
    EXPECT_THAT(lines, AllOf(HasSubstr("Missing file: \"start-nnn"), HasSubstr("nnn...nnn"),
                             HasSubstr("nnn-end\", the picture of \"long.plist\""),
                             HasSubstr("long.json: unknown bone \"start-nnn"), HasSubstr("nnn-end\"")));
    for (const std::string_view line : std::views::split(lines, '\n') | std::views::transform([](auto part) {
                                           return std::string_view(part.begin(), part.end());
                                       })) {
        // Room for the longest path and 100 bytes more where a file's name is quoted, 200 bytes
        // for any other line. The message is cut too, so that a failure does not print a megabyte.
        EXPECT_LT(line.size(), line.starts_with("Missing file") ? kLongestPath + 100 : 200u) << line.substr(0, 200);
    }
}

// Quoted text is cut between characters, never inside one.
TEST(QuotedTest, AShortenedNameKeepsWholeCharacters) {
    const std::string chinese = "\xe5\x90\x8d";  // Three bytes.
    // The limit counts bytes, with the three dots but without the quotes. Eleven letters at a
    // limit of 10 leave 7 for the name: 3 from the start, 4 from the end. In the last case the
    // third byte would split the character after `ab`, so the start gives up one byte and 9
    // remain.
    const struct {
        std::string name;
        std::size_t longest;
        std::string quoted;
    } cases[] = {
        {"abcdefghij", 10, "\"abcdefghij\""},
        {"abcdefghijk", 10, "\"abc...hijk\""},
        {chinese + chinese + chinese + chinese, 9, '"' + chinese + "..." + chinese + '"'},
        {"ab" + chinese + "cdefgh" + chinese + "z", 10, "\"ab..." + chinese + "z\""},
    };
    for (const auto& [name, longest, expected] : cases) EXPECT_EQ(quoted(name, longest), expected) << name;
}

TEST_F(StorageTest, SettingsKeepAnyBytesInAPrivateFile) {
    const std::string file = pathOf("settings");
    // Holds what could upset a text format: a colon after a digit, a NUL, line breaks and a byte
    // that is not UTF-8. The `s` suffix keeps what follows the NUL.
    const std::string odd = "3:\0\nend\n\xff"s;
    SettingsStore& store = *SettingsStore::shared();
    SettingsStore::open(file);
    store.set(odd, odd);
    store.set("empty", "");
    store.flush();
    store.set("unflushed", "1");

    SettingsStore::open(file);
    EXPECT_EQ(store.get(odd, ""), odd);
    EXPECT_EQ(store.get("empty", "missing"), "");
    EXPECT_EQ(store.get("unflushed", "missing"), "missing");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // With the file gone, a write would show by bringing it back; `empty` already holds this
    // value.
    fs::remove(file);
    store.set("empty", "");
    store.flush();
    EXPECT_FALSE(fs::exists(file)) << "nothing changed, so nothing is written";
}

TEST_F(StorageTest, ASettingsFileCutOffAnywhereIsSetAside) {
    const std::string file = pathOf("settings");
    SettingsStore::open(file);
    SettingsStore::shared()->set("key", "value");
    SettingsStore::shared()->flush();
    const std::string whole = *Files::read(file);

    // Every proper prefix, from the empty file to one byte short of the whole, must count as
    // damaged and give none of its settings.
    for (size_t length = 0; length < whole.size(); ++length) {
        write("settings", whole.substr(0, length));
        SettingsStore::open(file);
        EXPECT_EQ(SettingsStore::shared()->get("key", "missing"), "missing");
        EXPECT_THAT(logged(), HasSubstr("The settings file settings is damaged"));  // From the resource root.
        // Each damaged file is kept under a name of its own: length 0 gives `.damaged`, length 1
        // `.damaged2`, length 2 `.damaged3`.
        EXPECT_EQ(Files::read(file + ".damaged" + (length ? std::to_string(length + 1) : "")), whole.substr(0, length));
    }
}

}  // namespace
}  // namespace qm

// Art damaged in one file, a kind of damage to each row, met as a player would meet it: the script that leads past the
// damaged screen reaches its end, the game's own log names the file, nothing outside the art's folder is opened, and
// nothing but the game writes to standard error.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <json/json.h>
#include <linux/capability.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>

#include "drive/Session.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "support/Jpeg.h"
#include "support/Sound.h"
#include "support/StandardError.h"
#include "support/TemporaryFolder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Damage = std::function<std::string(std::string)>;

// What damages a file: each takes its bytes and gives them back damaged.
Damage replaced(std::string part, std::string damage) {
    return [part = std::move(part), damage = std::move(damage)](std::string bytes) {
        const size_t at = bytes.find(part);
        if (at == std::string::npos) throw std::runtime_error("the file holds no \"" + part + "\"");
        return bytes.replace(at, part.size(), damage);
    };
}

Damage editedJson(std::function<void(Json::Value&)> edit) {
    return [edit = std::move(edit)](const std::string& bytes) {
        Json::Value root;
        std::istringstream(bytes) >> root;
        edit(root);
        return Json::writeString(Json::StreamWriterBuilder(), root);
    };
}

Damage withoutAnimation(std::string name) {
    return editedJson([name = std::move(name)](Json::Value& root) {
        if (Json::Value removed; !root["animations"].removeMember(name, &removed))
            throw std::runtime_error("there is no animation " + name);
    });
}

// Every key after the start is moved to that time.
Damage withKeyTimesOf(double seconds) {
    const auto move = [seconds](const auto& self, Json::Value& value) -> void {
        if (value.isObject() && value.isMember("time") && value["time"].isNumeric() && value["time"].asDouble() > 0)
            value["time"] = seconds;
        for (Json::Value& inner : value) {
            if (inner.isObject() || inner.isArray()) self(self, inner);
        }
    };
    return editedJson([move](Json::Value& root) { move(move, root["animations"]); });
}

// A bit of a PNG's first picture chunk flipped, so that its checksum fails.
std::string withBadPixelChecksum(std::string bytes) {
    const size_t data = bytes.find("IDAT");
    if (data == std::string::npos) throw std::runtime_error("the file holds no pixels");
    const auto byteAt = [&](size_t at) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])); };
    bytes[data + 4 + (byteAt(data - 4) << 24 | byteAt(data - 3) << 16 | byteAt(data - 2) << 8 | byteAt(data - 1))] ^= 1;
    return bytes;
}

// A comment, which a reader may do without, whose checksum fails, after a PNG's header.
std::string withBadComment(std::string bytes) {
    constexpr size_t kAfterHeader = 33;
    return bytes.insert(kAfterHeader, std::string("\0\0\0\x03tEXta\0b\0\0\0\0", 15));
}

// A picture in place of a PNG: the same pixels as a JPEG, and what becomes of that file.
Damage asJpeg(std::string (*then)(std::string)) {
    return [then](const std::string& png) {
        const std::optional<Image> image = Image::decode(png);
        if (!image) throw std::runtime_error("the file is no picture");
        JpegPicture picture{.width = image->width, .height = image->height};
        for (std::size_t at = 0; at < image->pixels.size(); at += 4)
            picture.rgb.insert(picture.rgb.end(), &image->pixels[at], &image->pixels[at + 3]);
        return then(jpegOf(picture));
    };
}

// The scan's second half cut off, or a run of it garbled into bits that no code begins with.
std::string cutShort(std::string jpeg) {
    return jpeg.substr(0, (jpeg.rfind("\xff\xda") + jpeg.size()) / 2);
}
std::string garbled(std::string jpeg) {
    for (std::size_t at = jpeg.rfind("\xff\xda") + 100, end = at + 200; at < end; at += 2)
        jpeg.replace(at, 2, "\xff\0", 2);
    return jpeg;
}

// A JPEG of a few hundred bytes whose header claims a picture of that size.
Damage tinyJpegClaiming(int width, int height) {
    return [width, height](const std::string&) {
        return withClaimedSize(jpegOf({.width = 8, .height = 8, .rgb = std::vector<std::uint8_t>(8 * 8 * 3, 128)}),
                               width, height);
    };
}

// In place of a PNG, a progressive JPEG of its size, in one colour, whose last scan of a few bytes is given again and
// again.
Damage jpegWithItsLastScanRepeated(int times) {
    return [times](const std::string& png) {
        const std::optional<Image> image = Image::decode(png);
        if (!image) throw std::runtime_error("the file is no picture");
        const std::size_t pixels = std::size_t{1} * image->width * image->height;
        std::string jpeg = jpegOf({.width = image->width,
                                   .height = image->height,
                                   .rgb = std::vector<std::uint8_t>(pixels * 3, 128),
                                   .progressive = true});
        const std::size_t scan = jpeg.rfind("\xff\xda"), end = jpeg.size() - 2;
        const std::string repeated = jpeg.substr(scan, end - scan);
        for (int time = 0; time < times; ++time) jpeg.insert(end, repeated);
        return jpeg;
    };
}

Damage withEvery(const std::string& pattern, const std::string& replacement) {
    return [pattern = std::regex(pattern), replacement](const std::string& bytes) {
        return std::regex_replace(bytes, pattern, replacement);
    };
}

// The file cut short in the middle of the line that begins with `part`.
Damage cutWithin(std::string part) {
    return [part = std::move(part)](const std::string& bytes) {
        const size_t at = bytes.find(part);
        if (at == std::string::npos) throw std::runtime_error("the file holds no \"" + part + "\"");
        return bytes.substr(0, at + part.size() / 2);
    };
}

// A table of a font's file, from the middle of it to its end, overwritten with bytes that make no glyph.
Damage withTableGarbled(std::string tag) {
    return [tag = std::move(tag)](std::string font) {
        const auto number = [&](size_t at, int bytes) {
            size_t value = 0;
            for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(font[at + i]);
            return value;
        };
        constexpr size_t kDirectory = 12, kEntry = 16;
        for (size_t entry = kDirectory; entry < kDirectory + kEntry * number(4, 2); entry += kEntry) {
            if (font.compare(entry, 4, tag) != 0) continue;
            const size_t start = number(entry + 8, 4), length = number(entry + 12, 4);
            std::fill_n(font.begin() + start + length * 2 / 5, length - length * 2 / 5, '\xff');
            return font;
        }
        throw std::runtime_error("the font has no table " + tag);
    };
}

// The first half of the file, as a copy cut short leaves it.
std::string cutInHalf(std::string bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

std::string unchanged(std::string bytes) {
    return bytes;
}

Damage allOf(std::vector<Damage> damages) {
    return [damages = std::move(damages)](std::string bytes) {
        for (const Damage& damage : damages) bytes = damage(std::move(bytes));
        return bytes;
    };
}

// Slots and draw-order keys by the thousand, a few bytes each; the first key moves a slot that there is not.
Damage withSlotsAndDrawOrderKeys(int slots, int keys, const std::string& animation) {
    std::string added;
    for (int slot = 0; slot < slots; ++slot) added += R"({"name":"s)" + std::to_string(slot) + R"(","bone":"root"},)";
    std::string order = R"({"time":0,"offsets":[{"slot":"gone","offset":1}]})";
    for (int key = 1; key < keys; ++key) order += R"(,{"time":0})";
    return allOf({replaced(R"("slots":[)", R"("slots":[)" + added),
                  replaced('"' + animation + "\":{", '"' + animation + "\":{\"drawOrder\":[" + order + "],")});
}

// The scripts lead through the damaged screen and on, to show that the game still answers.
constexpr const char* kToTheHub = "player seasoned\nuntil screen Cover\nautoplay\nuntil screen Home\nwait 2\n";
constexpr const char* kIntoTheTeamEditorAndBack =
    "tap ui_home/home _images/ui/btn_team\nuntil screen Team_UI\nwait 1\n"
    "tap ui/btn-back _images/ui/btn-white-L\nuntil screen Home\nwait 2\n"
    "tap ui_home/home _images/ui/btn_team\nuntil screen Team_UI\n";
const std::string kThroughTheTeamEditor = std::string(kToTheHub) + kIntoTheTeamEditorAndBack;
// The hub's labels stand once its entrance is over, however short its animations are.
const std::string kThroughALabelledHub = std::string(kToTheHub) + "until text Story Mode\n" + kIntoTheTeamEditorAndBack;
// Where the back button draws nothing, the way out is OK.
const std::string kThroughTheTeamEditorAndOk = std::string(kToTheHub) +
                                               "tap ui_home/home _images/ui/btn_team\nuntil screen Team_UI\nwait 1\n"
                                               "tap ui/btn-ok _images/ui/btn-orange-R\nuntil screen Home\nwait 2\n";
// Pictures are decoded when they are first drawn, which a shot does.
const std::string kSeeingTheTitle = std::string("player seasoned\nuntil screen Cover\nwait 1\nshot /dev/null\n") +
                                    "autoplay\nuntil screen Home\nwait 2\nshot /dev/null\n";
// Captions that stand once their skeleton's entrance has begun: a missing entrance has begun, and ended, at once.
const std::string kToTheCaptionedCardScreen = std::string(kToTheHub) +
                                              "tap ui_home/home _images/ui/btn_card\nuntil screen Card_UI\nwait 2\n"
                                              "until text Back\nuntil text 20000\n";
const std::string kToTheCaptionedShop =
    std::string(kToTheHub) + "tap ui_home/home gem\nuntil screen Shop\nwait 2\nuntil text 20,000\n";
const std::string kToTheCaptionedTeamEditor = std::string(kToTheHub) +
                                              "tap ui_home/home _images/ui/btn_team\nuntil screen Team_UI\nwait 2\n"
                                              "until text Teams\n";
// Back lies at the left of the bottom edge, drawn or not.
const std::string kOutOfTheCardScreenByBack = std::string(kToTheHub) +
                                              "tap ui_home/home _images/ui/btn_card\nuntil screen Card_UI\nwait 2\n"
                                              "until text Back\ntap 390 136\nuntil screen Home\nwait 2\n";
// A question that cannot draw its buttons goes away with the next tap, wherever it is.
const std::string kAskedAndOutOfTheShop = std::string(kToTheHub) +
                                          "tap ui_home/home gem\nuntil screen Shop\nwait 1.5\n"
                                          "tap ui_shop/shop-btn _images/ui/btn-green 4\nuntil text Buy 1,000 gems\n"
                                          "wait 0.5\ntap 1100 700\nwait 1\n"
                                          "tap ui/btn-back _images/ui/btn-white-L\nuntil screen Home\nwait 2\n";
// A connection that fails while the store is asked, and Retry that cannot be drawn.
const std::string kRetriedAndOutOfTheShop = std::string(kToTheHub) +
                                            "tap ui_home/home gem\nuntil screen Shop\nwait 1.5\nnetwork down\n"
                                            "tap ui_shop/shop-btn _images/ui/btn-green 4\nuntil text Buy 1,000 gems\n"
                                            "wait 0.5\ntap ui_alert/alert-small _images/ui/btn-orange2\n"
                                            "until text Retry\nnetwork up\nwait 1\ntap 1100 700\nuntil text Thank you\n"
                                            "wait 0.5\ntap ui_alert/alert-big-B _images/ui/btn-orange\nwait 0.5\n"
                                            "tap ui/btn-back _images/ui/btn-white-L\nuntil screen Home\nwait 2\n";
const std::string kThroughADuel = std::string(kToTheHub) +
                                  "tap ui_home/home _images/ui/btn_pvpmode\nuntil screen Preparation\nautoplay\n"
                                  "until screen Preparation2\nautoplay\nuntil screen Gameplay\nautoplay\nwait 2\n";

struct DamagedArt {
    std::string name;    // Of the case.
    std::string file;    // Within the art's folder.
    Damage damage;       // The bytes of the damaged file, from those of the built one.
    std::string script;  // In the driver's language.
    std::string named;   // What the game's log must hold.
    // Whether the file is kept whole but cannot be read. Such a game is played with its sound, so that a sound that
    // cannot be read is met too, and the file is named on one line.
    bool unreadable = false;
    // How far the run's peak of memory may exceed that of the same script on the undamaged art; 0: not checked.
    int mostExtraMegabytes = 0;
    bool heard = false;  // Whether the game is played with its sound, as it is where the file cannot be read.

    bool isHeard() const { return heard || unreadable; }
};

void PrintTo(const DamagedArt& art, std::ostream* out) {
    *out << art.name;
}

// The art's folder sits beside a file of its own; a path read from the art that leads out of it by one "../" more than
// its file lies deep reaches that file, which must never be opened.
constexpr const char* kOutside = "passwd";

// One row for each kind of damage.
const DamagedArt kDamagedArt[] = {
    {"SplashWithoutItsAnimation", "ui_splash/qz_logo.json", withoutAnimation("animation"), kToTheHub,
     "animation in ui_splash/qz_logo"},
    {"SplashForEver", "ui_splash/qz_logo.json", withKeyTimesOf(5e8), kToTheHub, "ui_splash/qz_logo.json"},
    {"TitleWithoutItsEntrance", "cover/cover.json", withoutAnimation("in"), kToTheHub, "in in cover/cover"},
    {"CurtainWithoutItsEntrance", "cover/loading.json", withoutAnimation("trans-in"), kToTheHub,
     "trans-in in cover/loading"},
    {"BackWithoutItsPress", "ui/btn-back.json", withoutAnimation("onPress"), kThroughTheTeamEditor,
     "onPress in ui/btn-back"},
    {"TitleBarWithItsExitRenamed", "ui/ui-title.json", replaced(R"("out":{)", R"("gone":{)"), kThroughTheTeamEditor,
     "out in ui/ui-title"},
    {"HubForEver", "ui_home/home.json", withKeyTimesOf(1e8), kThroughALabelledHub, "ui_home/home.json"},
    {"BackWithoutItsEntrance", "ui/btn-back.json", withoutAnimation("in"), kToTheCaptionedCardScreen,
     "in in ui/btn-back"},
    {"ShopWithoutItsEntrance", "ui_shop/shop.json", withoutAnimation("in"), kToTheCaptionedShop, "in in ui_shop/shop"},
    {"TitleBarWithoutItsEntrance", "ui/ui-title.json", withoutAnimation("in"), kToTheCaptionedTeamEditor,
     "in in ui/ui-title"},
    {"HeroesForEver", "char/char.json", withKeyTimesOf(1e8), kThroughADuel, "char/char.json"},
    {"BackWithItsPictureMisnamed", "ui/btn-back.json",
     replaced(R"("attachment":"_images/ui/btn-white-L")", R"("attachment":"_images/ui/btn-white-l")"),
     kThroughTheTeamEditorAndOk,
     R"(ui/btn-back.json: the slot "_images/ui/btn-white-L" shows the attachment "_images/ui/btn-white-l")"},
    {"OkWithItsPictureRenamedInItsSkin", "ui/btn-ok.json",
     replaced(R"({"_images/ui/btn-orange-R":{"_images/ui/btn-orange-R":)",
              R"({"_images/ui/btn-orange-R":{"_images/ui/btn-orange":)"),
     kThroughTheTeamEditor,
     R"(ui/btn-ok.json: the slot "_images/ui/btn-orange-R" shows the attachment "_images/ui/btn-orange-R", which)"},
    {"LoadingDieKeyedToNothing", "loading/loading.json", replaced(R"("name":"die-2")", R"("name":"die-7")"),
     kThroughTheTeamEditor,
     R"(loading/loading.json: in the animation "animation", the slot "die" is keyed to the attachment "die-7")"},
    {"LogoKeyedToAnEventOfNone", "cover/logo.json", replaced(R"("name":"start-vfx")", R"("name":"start-vfz")"),
     kToTheHub,
     R"(cover/logo.json: in the animation "in", a key names the event "start-vfz", which the skeleton does not)"},
    {"BackWithItsSlotGivenTwice", "ui/btn-back.json",
     replaced(R"("attachment":"_images/ui/btn-white-L"})",
              R"("attachment":"_images/ui/btn-white-L"},{"name":"_images/ui/btn-white-L","bone":"txt"})"),
     kThroughTheTeamEditor, R"(ui/btn-back.json: the slot "_images/ui/btn-white-L" is given twice; the first stands)"},
    {"BackWithABoneGivenTwice", "ui/btn-back.json",
     replaced(R"({"name":"txt","parent":"slide")", R"({"name":"btn","parent":"root"},{"name":"txt","parent":"slide")"),
     kThroughTheTeamEditor, R"(ui/btn-back.json: the bone "btn" is given twice; the first stands)"},
    {"BackPlacedByAText", "ui/btn-back.json", replaced(R"("x":-556,"y":-888)", R"("x":-556,"y":"-888")"),
     kThroughTheTeamEditor, R"(ui/btn-back.json: in the bone "btn", "y" is a text, not a number)"},
    {"BackWithoutThePictureOfItsPage", "ui/btn-back.atlas", replaced("btn-back.png", "btn-back-gone.png"),
     kThroughTheTeamEditor, R"(Missing file: "ui/btn-back-gone.png", a page of "ui/btn-back.atlas")"},
    {"ParticlePictureOutside", "particles/cover-vfx.plist",
     replaced("<string>cover-vfx.plist.png</string>", "<string>../../passwd</string>"), kToTheHub,
     "particles/cover-vfx.plist: the file \"../../passwd\" lies outside the resources"},
    {"AtlasPageOutside", "ui_home/home.atlas", replaced("\nhome.png\n", "\n../../passwd\n"), kThroughTheTeamEditor,
     "ui_home/home.atlas: the file \"../../passwd\" lies outside the resources"},
    {"FontPageOutside", "fonts/fnt/card-level-char.fnt",
     replaced(R"(file="card-level-char.fnt.png")", R"(file="../../../passwd")"), kThroughADuel,
     "card-level-char.fnt: the file \"../../../passwd\" lies outside the resources"},
    {"PictureWithABadChecksum", "cover/cover.png", withBadPixelChecksum, kSeeingTheTitle,
     "cover/cover.png: IDAT: CRC error"},
    {"PictureWithABadComment", "cover/logo.png", withBadComment, kSeeingTheTitle, "cover/logo.png: tEXt: CRC error"},
    {"ParticleNumbers", "particles/menu-day-campfire.plist",
     allOf({replaced("<real>70</real>", "<real>nan</real>"), replaced("<real>20</real>", "<real>3e38</real>"),
            replaced("<key>gravityx</key>\n    <real>0</real>", "<key>gravityx</key><dict/>"),
            replaced("<key>gravityy</key>\n    <real>0</real>", "<key>gravityy</key><real>-inf</real>")}),
     kThroughTheTeamEditor, "particles/menu-day-campfire.plist: \"speed\" is out of range: \"nan\""},
    {"FontNumbers", "fonts/fnt/pvp-reroll-count.fnt", replaced(" width=", " width=2147483648 was="), kThroughADuel,
     "pvp-reroll-count.fnt: line 5: \"width\" is out of range: \"2147483648\""},
    {"ParticlePictureMissing", "particles/logo-vfx.plist",
     replaced("<string>logo-vfx.plist.png</string>", "<string>../ui/nothere.png</string>"), kToTheHub,
     R"(Missing file: "ui/nothere.png", the picture of "particles/logo-vfx.plist")"},
    {"ParticlePictureOfAMegabyte", "particles/tap.plist",
     replaced("<string>tap.plist.png</string>", "<string>" + std::string(1 << 20, 'n') + "</string>"), kToTheHub,
     "Missing file: \"particles/" + std::string(2036, 'n') + "..." + std::string(2047, 'n') +
         "\", the picture of \"particles/tap.plist\""},
    {"LoadingDieKeyedToALongName", "loading/loading.json",
     replaced(R"("name":"die-2")", R"("name":"die-)" + std::string(100000, '7') + R"(-end")"), kThroughTheTeamEditor,
     R"(the slot "die" is keyed to the attachment "die-)" + std::string(24, '7') + "..." + std::string(25, '7') +
         R"(-end", which no skin holds)"},
    {"PictureUnreadable", "cover/cover.png", unchanged, kSeeingTheTitle,
     "Cannot read cover/cover.png: Permission denied", true},
    {"SoundUnreadable", "sound/UI/ui_back_button.m4a", unchanged, kThroughTheTeamEditor,
     "Cannot read sound/UI/ui_back_button.m4a: Permission denied", true},
    {"CardScreenBackWithItsPictureMisnamed", "ui/btn-back.json",
     replaced(R"("attachment":"_images/ui/btn-white-L")", R"("attachment":"_images/ui/btn-white-l")"),
     kOutOfTheCardScreenByBack,
     R"(ui/btn-back.json: the slot "_images/ui/btn-white-L" shows the attachment "_images/ui/btn-white-l")"},
    {"CardScreenBackCutShort", "ui/btn-back.json", cutInHalf, kOutOfTheCardScreenByBack,
     "The skeleton ui/btn-back.json is damaged"},
    {"PurchaseQuestionCutShort", "ui_alert/alert-small.json", cutInHalf, kAskedAndOutOfTheShop,
     "The skeleton ui_alert/alert-small.json is damaged"},
    {"RetryCutShort", "ui_alert/connecting.json", cutInHalf, kRetriedAndOutOfTheShop,
     "The skeleton ui_alert/connecting.json is damaged"},
    {"HubOfTenThousandSlotsInThirtyThousandOrders", "ui_home/home.json",
     withSlotsAndDrawOrderKeys(10000, 30000, "transition_in"), kThroughTheTeamEditor,
     R"(ui_home/home.json: unknown slot "gone")", false, 100},
    {"TitleForAnHour", "cover/cover.json", withKeyTimesOf(3599), kToTheHub,
     R"(cover/cover.json: in the animation "in", "time" is out of range: 3599)"},
    {"HubForAnHour", "ui_home/home.json", withKeyTimesOf(3599), kThroughADuel,
     R"(ui_home/home.json: in the animation "transition_out", "time" is out of range: 3599)"},
    {"TitleWithItsEntranceANumber", "cover/cover.json",
     editedJson([](Json::Value& root) { root["animations"]["in"] = 7; }), kToTheHub,
     R"(cover/cover.json: in the skeleton, the animation "in" is a number, not an object)"},
    {"HubWithTheTimelinesOfABoneInAList", "ui_home/home.json",
     editedJson([](Json::Value& root) { root["animations"]["transition_in"]["bones"]["top"] = Json::arrayValue; }),
     kThroughTheTeamEditor,
     R"(ui_home/home.json: in the animation "transition_in", the bone "top" is a list, not an object)"},
    {"HubWithTheKeysOfATimelineInAnObject", "ui_home/home.json", editedJson([](Json::Value& root) {
         root["animations"]["transition_in"]["bones"]["left"]["translate"] = Json::objectValue;
     }),
     kThroughTheTeamEditor,
     R"(ui_home/home.json: in the animation "transition_in", "translate" of the bone "left" is an object, not a list)"},
    {"HubWithANegativeKeyTime", "ui_home/home.json", editedJson([](Json::Value& root) {
         root["animations"]["transition_in"]["bones"]["right"]["translate"][1]["time"] = -0.4;
     }),
     kThroughTheTeamEditor, R"(ui_home/home.json: in the animation "transition_in", "time" is negative: -0.4)"},
    {"BackWithoutItsHeight", "ui/btn-back.json", editedJson([](Json::Value& root) {
         root["skins"]["default"]["_images/ui/btn-white-L"]["_images/ui/btn-white-L"].removeMember("height");
     }),
     kThroughTheTeamEditor,
     R"(ui/btn-back.json: in the attachment "_images/ui/btn-white-L", "height" is missing; the picture's shape is kept)"},
    {"BackLargerThanItsOriginal", "ui/btn-back.atlas", replaced("orig: 285, 106", "orig: 100, 106"),
     kThroughTheTeamEditor,
     R"(ui/btn-back.atlas: the region "_images/ui/btn-white-L.0" is 285 x 106, larger than its original size of 100 x)"},
    {"BackBeyondItsOriginal", "ui/btn-back.atlas", replaced("offset: 0, 0", "offset: 9, 0"), kThroughTheTeamEditor,
     R"(ui/btn-back.atlas: the region "_images/ui/btn-white-L.0" lies at 9, 0 beyond its original size of 285 x 106)"},
    {"BackWithoutItsPosition", "ui/btn-back.atlas", replaced("  xy: 2, 2\n", ""), kThroughTheTeamEditor,
     R"(ui/btn-back.atlas: the region "_images/ui/btn-white-L.0" has no position)"},
    {"TitleAsAHugeJpeg", "cover/cover.png", tinyJpegClaiming(65500, 65500), kSeeingTheTitle,
     "cover/cover.png: the header claims 65500 x 65500 pixels", false, 100},
    {"TitleAsALargeJpeg", "cover/cover.png", tinyJpegClaiming(20000, 20000), kSeeingTheTitle,
     "cover/cover.png: the header claims 20000 x 20000 pixels", false, 100},
    {"TitleAsAJpegOfManyScans", "cover/cover.png", jpegWithItsLastScanRepeated(1000), kSeeingTheTitle,
     "Damaged picture: cover/cover.png: the file holds more than 100 scans"},
    {"TitleAsAJpegCutShort", "cover/cover.png", asJpeg(cutShort), kSeeingTheTitle,
     "cover/cover.png: Premature end of JPEG file"},
    {"TitleAsAGarbledJpeg", "cover/cover.png", asJpeg(garbled), kSeeingTheTitle, "cover/cover.png: Corrupt JPEG data"},
    {"FontCutShort", "fonts/fnt/pvp-reroll-count.fnt", cutWithin("char id=53 "), kThroughADuel,
     "pvp-reroll-count.fnt: it counts 11 characters, and holds 6"},
    {"FontWithAGarbledLine", "fonts/fnt/pvp-reroll-count.fnt",
     replaced(" width=37 height=64", " wi\x7fth=37 height=64"), kThroughADuel,
     "pvp-reroll-count.fnt: line 7: the character's line lacks \"width\""},
    {"FontWithoutALine", "fonts/fnt/pvp-reroll-count.fnt",
     replaced("char id=52 x=156 y=2 width=40 height=64 xoffset=0 yoffset=4 xadvance=40 page=0\n", ""), kThroughADuel,
     "pvp-reroll-count.fnt: it counts 11 characters, and holds 10"},
    {"FontOfEmptyGlyphs", "fonts/fnt/pvp-reroll-count.fnt", withEvery(" width=\\d+ height=\\d+", " width=0 height=0"),
     kThroughADuel, "pvp-reroll-count.fnt: line 5: the character 48 is 0 x 0 pixels"},
    {"BackSoundOfHalfAnHour", "sound/UI/ui_back_button.m4a", [](const std::string&) { return silentM4a(1800); },
     kThroughTheTeamEditor, "The sound sound/UI/ui_back_button.m4a is damaged: it lasts longer than the 60 s", false,
     100, true},
    {"FontWithGarbledOutlines", "fonts/Capital Tolvar Regular.ttf", withTableGarbled("CFF "), kSeeingTheTitle,
     "Capital Tolvar Regular.ttf: the glyph of U+"},
};

// Counts the files opened directly within a folder, by anyone: the folders in it are not watched.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_OPEN) < 0) throw std::runtime_error("no watch");
    }
    ~OpenWatch() { close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    std::vector<std::string> openedFiles() const {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (!(event->mask & IN_ISDIR) && event->len > 0) names.emplace_back(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_;
};

// Root reads a file whatever its mode. Without these two capabilities, in this thread and in those that it starts,
// it is held to the mode like anyone else.
class ModesHeldToAsByAnyone {
public:
    ModesHeldToAsByAnyone() {
        if (syscall(SYS_capget, &header_, kept_) != 0) throw std::runtime_error("no capabilities");
        __user_cap_data_struct lessened[2] = {kept_[0], kept_[1]};
        lessened[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        if (syscall(SYS_capset, &header_, lessened) != 0) throw std::runtime_error("capabilities kept");
    }
    ~ModesHeldToAsByAnyone() { syscall(SYS_capset, &header_, kept_); }
    ModesHeldToAsByAnyone(const ModesHeldToAsByAnyone&) = delete;
    ModesHeldToAsByAnyone& operator=(const ModesHeldToAsByAnyone&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct kept_[2]{};
};

// The built art, with one file damaged, in a folder of its own beside the file that it must not reach.
std::string damagedCopy(const TemporaryFolder& place, const DamagedArt& art) {
    const std::string folder = place.path() + "/Resources";
    fs::copy(fs::read_symlink("/proc/self/exe").replace_filename("Resources"), folder, fs::copy_options::recursive);
    std::ofstream(place.path() + "/" + kOutside) << "root:x:0:0:root:/root:/bin/sh\n";
    const fs::path file = folder + "/" + art.file;
    std::ifstream in(file, std::ios::binary);
    const std::string damaged = art.damage(std::string(std::istreambuf_iterator<char>(in), {}));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
    if (art.unreadable) fs::permissions(file, fs::perms::none);
    return folder;
}

// The peak of this process's resident memory, in megabytes.
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(line.find(':') + 1)) / 1024;
    }
    throw std::runtime_error("the system tells no peak of memory");
}

// Where a case run for its undamaged art's peak of memory writes that peak.
constexpr const char* kUndamagedPeakFile = "QM_UNDAMAGED_PEAK_FILE";

// The same case on the undamaged art, in a process of its own: a process holds one game, and one that starts as this
// one did has the same memory before the game starts. Nothing when it did not run through.
std::optional<double> peakOfUndamagedRun(const TemporaryFolder& place) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
    const std::string peakFile = place.path() + "/undamaged-peak";
    setenv(kUndamagedPeakFile, peakFile.c_str(), true);
    const std::string program = fs::read_symlink("/proc/self/exe");
    char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawn(&child, program.c_str(), &quiet, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    unsetenv(kUndamagedPeakFile);
    int status = 0;
    if (!started || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    double peak = 0;
    if (!(std::ifstream(peakFile) >> peak)) return {};
    return peak;
}

class DamagedArtTest : public testing::TestWithParam<DamagedArt> {
protected:
    // Pictures are decoded, and so logged, on threads of their own.
    void keepLog() {
        logging::setSink([this](std::string_view line) {
            const std::lock_guard lock(logMutex);
            (log += line) += '\n';
        });
    }
    std::string logged() {
        const std::lock_guard lock(logMutex);
        return log;
    }

    TemporaryFolder place;
    std::mutex logMutex;
    std::string log;
};

TEST_P(DamagedArtTest, TheGameGoesOnAndNamesTheFile) {
    const DamagedArt& art = GetParam();
    if (art.isHeard()) setenv("SDL_AUDIODRIVER", "dummy", true);
    if (const char* peakFile = std::getenv(kUndamagedPeakFile)) {
        drive::Session session(
            {.resourceFolder = damagedCopy(place, {.file = art.file, .damage = unchanged}), .sound = art.isHeard()});
        logging::setSink([](std::string_view) {});
        session.run(art.script);
        std::ofstream(peakFile) << peakMegabytes();
        return;
    }
    std::optional<double> undamagedPeak;
    if (art.mostExtraMegabytes > 0) {
        undamagedPeak = peakOfUndamagedRun(place);
        ASSERT_TRUE(undamagedPeak) << "the script does not run through on the undamaged art";
    }
    const std::string folder = damagedCopy(place, art);
    std::optional<ModesHeldToAsByAnyone> modesHeld;
    if (art.unreadable) modesHeld.emplace();
    drive::Session session({.resourceFolder = folder, .sound = art.isHeard()});
    keepLog();
    const OpenWatch outside(place.path());
    const StandardError errors;

    try {
        session.run(art.script);
    } catch (const std::exception& stall) {
        ADD_FAILURE() << stall.what();
    }
    EXPECT_THAT(logged(), testing::HasSubstr(art.named));
    if (art.unreadable) {
        std::istringstream lines(logged());
        std::vector<std::string> naming;
        for (std::string line; std::getline(lines, line);) {
            if (line.find(art.file) != std::string::npos) naming.push_back(line);
        }
        EXPECT_THAT(naming, testing::SizeIs(1));
    }
    EXPECT_THAT(outside.openedFiles(), testing::IsEmpty());
    EXPECT_EQ(errors.written(), "");
    if (undamagedPeak) {
        EXPECT_LE(peakMegabytes() - *undamagedPeak, art.mostExtraMegabytes)
            << "megabytes at the peak, where the undamaged art took " << *undamagedPeak;
    }
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedArtTest, testing::ValuesIn(kDamagedArt),
                         [](const testing::TestParamInfo<DamagedArt>& info) { return info.param.name; });

}  // namespace
}  // namespace qm

// The built resources: all of them load, and they hold what the catalogue names.
#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Skeleton.h"
#include "engine/StageTest.h"
#include "engine/audio/SoundDecoder.h"

namespace qm {
namespace {

// Reads one catalogue file into a value. JsonCpp's stream operator throws on text it cannot parse,
// and a file that parses to null, [] or {} fails the expectation.
Json::Value catalogue(const std::string& name) {
    Json::Value document;
    std::ifstream(CATALOGUE "/" + name + ".json") >> document;
    EXPECT_FALSE(document.empty());
    return document;
}

// Builds the skin name from a two-digit id, a dash and the lowercased name, so id 1 with the name
// Archer would give 01-archer. A "skin" member in the catalogue replaces the built name.
std::string skinOf(const Json::Value& hero) {
    std::string skin = (hero["id"].asInt() < 10 ? "0" : "") + hero["id"].asString() + "-";
    for (const char letter : hero["name"].asString()) skin += std::tolower(letter);
    return hero.get("skin", skin).asString();
}

// Whatever the engine misses or cannot read fails the test.
class ResourcesTest : public StageTest {
protected:
    // Both hooks turn a report into a test failure, so a test can load a resource without an
    // expectation of its own and still fail on it.
    ResourcesTest() {
        Files::setResourceRoot(RESOURCES);
        logging::setSink([](std::string_view line) { ADD_FAILURE() << line; });
        logging::setMissingObserver([](auto kind, auto name) { ADD_FAILURE() << "no " << kind << " " << name; });
    }
    // The hooks are set through free functions and would outlive the fixture, so they are taken
    // out again. This runs before the base class is torn down, so its teardown is not reported
    // either.
    ~ResourcesTest() override {
        logging::setSink(nullptr);
        logging::setMissingObserver(nullptr);
    }

    static void expectFile(const std::string& path) { EXPECT_TRUE(Files::exists(path)) << path; }
};

TEST_F(ResourcesTest, EveryFileLoads) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RESOURCES)) {
        // The engine looks files up under the resource root set in the constructor, so it is given
        // the path relative to that root.
        auto path = entry.path().lexically_relative(RESOURCES);
        const std::string extension = path.extension();
        SCOPED_TRACE(path);
        if (extension == ".json") {
            // Skeletons are named without their extension. Changing the path in place does no
            // harm, because nothing later in this pass reads it and the trace above has already
            // taken its text.
            EXPECT_TRUE(Skeleton::create(path.replace_extension().string())->hasBone("root"));
        } else if (extension == ".plist") {
            // Nothing is expected of the result: a failure has to come through the hooks.
            Particles::create(path.string());
        } else if (extension == ".fnt") {
            // A width above 0 shows that the font has something to draw for the digits.
            EXPECT_GT(Label::createWithBitmapFont("10", path.string())->contentSize().width, 0);
        } else if (extension == ".ttf") {
            EXPECT_GT(Label::create("10", path.string(), 40)->contentSize().width, 0);
        } else if (extension == ".m4a") {
            // The decoder gets the full path of the entry, unlike the engine calls above. The
            // first block must hold data, so a file that opens but decodes to nothing fails.
            const auto decoder = SoundDecoder::open(entry.path());
            EXPECT_TRUE(decoder && !decoder->next().empty());
        }
        // Still inside the trace, so whatever this frame reports is put down to the current entry.
        frames(1);
    }
}

TEST_F(ResourcesTest, EveryCardHasItsArt) {
    const Json::Value effects = catalogue("effects");
    // The body's path comes from the catalogue and the other two are fixed. Every hero is tried on
    // all three skeletons, by changing the skin of one figure.
    for (const std::string& path : {effects["body"]["skeleton"].asString(), {"char/icon-char"}, {"char/vfx-mimic"}}) {
        Skeleton* figure = Skeleton::create(path);
        for (const auto& hero : catalogue("heroes")) {
            figure->setSkin(skinOf(hero));
            // A skin whose figure stays at or below 150 counts as missing its art.
            EXPECT_GT(figure->boundingBox().top(), 150) << path << " " << skinOf(hero);
            expectFile("ui_card/png_icon/icon-" + skinOf(hero) + ".png");
        }
    }
    // One skin name leads to the skeleton, the icon and the sound, while the animation's name is
    // shared by all magic. The sound folder is joined without a separator, so it has to bring its
    // own slash.
    for (const auto& magic : catalogue("magic")) {
        const std::string skin = magic["skin"].asString();
        EXPECT_GT(Skeleton::create("effect_magic/" + skin)->duration(effects["magic"]["animation"].asString()), 0);
        expectFile("ui_card/png_icon/icon-" + skin + ".png");
        expectFile(effects["magic"]["soundFolder"].asString() + skin + ".m4a");
    }
}

TEST_F(ResourcesTest, EveryEffectExists) {
    const Json::Value effects = catalogue("effects");
    // A block may lack any of the three members, so each is checked where it is present. Particles
    // and sounds need only exist here, since EveryFileLoads opens them.
    for (const auto& block : effects["blocks"]) {
        if (block.isMember("skeleton")) {
            EXPECT_GT(Skeleton::create(block["skeleton"].asString())->duration("animation"), 0);
        }
        if (block.isMember("particles")) expectFile(block["particles"].asString());
        if (block.isMember("sound")) expectFile(block["sound"].asString());
    }
    for (const auto& sound : effects["attackSounds"]) expectFile(sound.asString());
    for (const auto& voice : effects["voices"]) {
        for (const auto& sound : voice) expectFile(sound.asString());
    }
}

TEST_F(ResourcesTest, BodiesFireWhatTheBattleWaitsForAndStandUpAgain) {
    Skeleton* body = Skeleton::create("char/char");
    body->setSkin("01-archer");
    // Measured before anything is played, as the height to which the body must return.
    const float height = body->boundingBox().top();
    body->onEvent([&](int, const std::string& event) { note(event); });
    for (const char* animation : {"attack", "kill", "hurt", "recover", "die", "revive", "killed", "appear"}) {
        // The value that play returns is the time to advance, so each animation runs through
        // before the next one starts.
        body->update(body->play(0, animation));
    }
    // The whole sequence is compared, so an additional event from any of the eight animations
    // fails as well as a missing one.
    EXPECT_EQ(happened(), "hurt recover die-bloodBurst die-bloodBurst");
    EXPECT_NEAR(body->boundingBox().top(), height, 0.1);
    for (const auto& slot : body->slotNames()) EXPECT_EQ(body->slot(slot).a, 1) << slot;
}

// The battle waits on these: without them a turn would never go on, or would cut its pictures short.
TEST_F(ResourcesTest, TheBattlesPicturesFireWhatItWaitsFor) {
    // True when the event exists and comes strictly before the animation's end. A key exactly at
    // the end does not count.
    const auto firesWithin = [](const Skeleton* skeleton, std::string_view animation, std::string_view event) {
        const std::vector<EventKey>& keys = skeleton->eventKeys(animation);
        const auto key = std::ranges::find(keys, event, &EventKey::name);
        return key != keys.end() && key->time < skeleton->duration(animation);
    };
    const Skeleton* versus = Skeleton::create("ui_gameplay/ui_VS");
    EXPECT_TRUE(firesWithin(versus, "fade in", "hp_num_appear"));
    // Each side's places come in from the first to the sixth.
    const std::vector<AttachmentKey> keys = versus->attachmentKeys("fade in");
    // The slots team1 to team6 belong to one side and team7 to team12 to the other. The time
    // starts again from 0 for each side, so the sides may come in together.
    for (const int first : {1, 7}) {
        float before = 0;
        for (int place = first; place < first + 6; ++place) {
            const std::string slot = "team" + std::to_string(place);
            // Keys at time 0 are passed over, as they set the starting picture and bring nothing
            // in.
            const auto key = std::ranges::find_if(keys, [&](auto& key) { return key.slot == slot && key.time > 0; });
            // This has to stop the test, because the key is dereferenced right after.
            ASSERT_NE(key, keys.end()) << slot;
            EXPECT_GT(key->time, before) << slot;
            before = key->time;
        }
    }
    for (const std::string language : {"", "_tc"}) {
        EXPECT_TRUE(firesWithin(Skeleton::create("ui_gameplay/cutin-instantPrize"), "keep" + language, "hold"));
        EXPECT_TRUE(firesWithin(Skeleton::create("ui_gameplay/vfx-instantPrize"), "instantPrize" + language, "hold"));
    }
    // The coin and the die hold their result for a second before the turn goes on.
    EXPECT_GE(Skeleton::create("ui_gameplay/start_turn")->duration("result"), 1);
    EXPECT_GE(Skeleton::create("dice/dice")->duration("animation"), 1);
}

}  // namespace
}  // namespace qm

#include "engine/Particles.h"

#include <filesystem>

#include "engine/DrawList.h"
#include "engine/PictureTest.h"

namespace qm {
namespace {

using testing::HasSubstr;

class Emitters : public PictureTest {
protected:
    // Twenty white particles that live for half a second, and whatever `extra` and the keys and values of `xml` add.
    Particles* emitter(std::vector<std::pair<std::string, float>> extra, const std::string& xml = "") {
        extra.insert(extra.begin(), {{"maxParticles", 20},
                                     {"particleLifespan", 0.5f},
                                     {"duration", -1},
                                     {"startParticleSize", 10},
                                     {"finishParticleSize", -1},
                                     {"startColorAlpha", 1},
                                     {"finishColorAlpha", 1}});
        std::string plist = "<plist><dict><key>textureFileName</key><string>dot.png</string>";
        for (const auto& [key, value] : extra)
            plist += "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
        write("spark.plist", plist + xml + "</dict></plist>");
        writePicture("dot.png", 4, kWhite, kWhite);
        return scene().add(Particles::create("spark.plist"));
    }

    static Vec2 oldestParticle() {
        DrawList list;
        Director::collect(list);
        return list.items().at(0).quad.bounds().centre();
    }
};

TEST_F(Emitters, RemoveThemselvesOnlyOnceTheLastParticleHasDied) {
    const Ref<Particles> system = emitter({{"duration", 0.25f}});
    system->setRemovesItselfWhenDone(true);
    frames(20);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_NEAR(system->particleCount(), 10, 1);
    EXPECT_TRUE(system->parent());
    frames(30);
    EXPECT_FALSE(system->parent());

    EXPECT_FLOAT_EQ(Particles::create("spark.plist")->particleLife(), 0.5f) << "read without a parent";
    system->setDuration(Particles::kEndless);
    system->restart();
    scene().addChild(system);
    frames(300);
    EXPECT_NEAR(system->particleCount(), 19, 1);
}

TEST_F(Emitters, ParticlesFlyUnderGravityAndStayWithWhatTheyFollow) {
    for (const auto& [follow, x] : {std::pair{Particles::Follow::World, 40}, {Particles::Follow::Emitter, 540}}) {
        Particles* system = emitter({{"speed", 100}, {"gravityy", -200}});
        system->setFollow(follow);
        frames(25);
        system->setX(500);
        EXPECT_NEAR(oldestParticle().x, x, 2);
        EXPECT_NEAR(oldestParticle().y, -16, 2);
        system->removeFromParent();
    }
}

TEST_F(Emitters, ParticlesCircleInRadiusMode) {
    emitter({{"emitterType", 1}, {"maxRadius", 100}, {"minRadius", 0}, {"rotatePerSecond", 360}});
    frames(16);
    EXPECT_NEAR(oldestParticle().x, 0, 6);
    EXPECT_NEAR(oldestParticle().y, -50, 4);
}

TEST_F(Emitters, DamagedNumbersAreNamedAndCountAsZero) {
    const struct {
        const char* value;
        const char* problem;
    } cases[] = {
        {"<real>nan</real>", "is out of range: \"nan\""},
        {"<real>-inf</real>", "is out of range: \"-inf\""},
        {"<real>3e38</real>", "is out of range: \"3e38\""},
        {"<integer>100000000000</integer>", "is out of range: \"100000000000\""},
        {"<real>12 kph</real>", "is not a number: <real> \"12 kph\""},
        {"<dict><key>x</key><real>1</real></dict>", "is not a number: <dict>"},
    };
    for (const auto& [value, problem] : cases) {
        Particles* system = emitter({}, "<key>speed</key>" + std::string(value));
        frames(25);
        EXPECT_NEAR(oldestParticle().length(), 0, 0.01) << value;
        EXPECT_THAT(logged(), HasSubstr("spark.plist: \"speed\" " + std::string(problem))) << value;
        system->removeFromParent();
    }
    emitter({{"speed", -1e6}});
    EXPECT_EQ(logged(), "") << "a great number that is not absurd";
}

// Each effect loads its plist anew, as a tap does on every touch; a damaged one is named once until it changes.
TEST_F(Emitters, DamageIsNamedOnceHoweverOftenTheFileIsLoaded) {
    emitter({}, "<key>speed</key><real>nan</real>");
    write("bad.plist", "<plist><dict><key>maxParticles</key><real>5");
    for (int i = 0; i < 3; ++i) {
        scene().add(Particles::create("spark.plist"));
        scene().add(Particles::create("bad.plist"));
    }
    EXPECT_EQ(logged(), "spark.plist: \"speed\" is out of range: \"nan\"\nDamaged particle file: bad.plist\n");
    emitter({}, "<key>speed</key><real>inf</real>");
    EXPECT_EQ(logged(), "spark.plist: \"speed\" is out of range: \"inf\"\n") << "damaged anew";
}

// A picture that the art simply lacks is missing, with the plist that named it, wherever it was looked for.
TEST_F(Emitters, AMissingPictureIsNamedWithItsPlist) {
    std::filesystem::create_directory(pathOf("fx"));
    writePicture("dot.png", 4, kWhite, kWhite);
    write("fx/gone.plist",
          "<plist><dict><key>maxParticles</key><real>5</real><key>textureFileName</key>"
          "<string>../ui/nothere.png</string></dict></plist>");
    write("fx/rooted.plist",
          "<plist><dict><key>maxParticles</key><real>5</real><key>textureFileName</key>"
          "<string>dot.png</string></dict></plist>");
    scene().add(Particles::create("fx/gone.plist"));
    EXPECT_EQ(logged(), "Missing file: \"ui/nothere.png\", the picture of \"fx/gone.plist\"\n");
    scene().add(Particles::create("fx/rooted.plist"));
    EXPECT_EQ(logged(), "") << "found from the root, as if the plist lay there";
}

TEST_F(Emitters, CountAsFinishedWithoutAUsableFile) {
    write("bad.plist", "<plist><dict><key>maxParticles</key><real>5");
    for (const char* file : {"bad.plist", "absent.plist"}) {
        scene().add(Particles::create(file))->setRemovesItselfWhenDone(true);
        frames(1);
        EXPECT_TRUE(scene().children().empty());
        EXPECT_THAT(log, HasSubstr(file));
    }
}

}  // namespace
}  // namespace qm

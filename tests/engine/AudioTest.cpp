/*
 * Plays short sounds through SDL's mixer and measures what comes out. The fixture writes a tone
 * file, a test opens a device by the name of its driver, and loudness() blocks until the mixer has
 * filled several more buffers, so it serves both to measure and to let time pass. Damaged and
 * missing files are judged by the log.
 */
#include "engine/Audio.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <span>

#include "engine/ResourceTest.h"
#include "sound/Synthesiser.h"

namespace qm {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class AudioTest : public ResourceTest {
protected:
    static constexpr float kLevel = 0.2f;

    AudioTest() {
        // A tenth of a second of sound.
        art::Samples tone(art::kSampleRate / 10);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = kLevel * std::sin(static_cast<float>(i) * 0.1f);
        art::saveM4a(tone, pathOf("tone.m4a"));
    }
    ~AudioTest() override { Audio::close(); }

    void openDevice(const char* driver) {
        // SDL reads the variable when audio starts, so it has to be set before the device is
        // opened.
        setenv("SDL_AUDIODRIVER", driver, 1);
        Audio::open();
    }

    // The strongest sample, from 0 to 1, in the mixer's next buffers, which together outlast the tone.
    static float loudness() {
        constexpr int kBuffers = 8;
        struct Meter {
            std::atomic<int> buffers = 0;
            int peak = 0;
        } meter;
        // Runs on the mixer's thread. The peak is a plain int, so it is written before the atomic
        // count goes up, which makes it visible to the waiting thread. The count argument is in
        // bytes, two to a sample.
        const auto measure = [](void* target, Uint8* bytes, int count) {
            Meter& meter = *static_cast<Meter*>(target);
            for (const int sample : std::span(reinterpret_cast<Sint16*>(bytes), count / 2)) {
                meter.peak = std::max(meter.peak, std::abs(sample));
            }
            ++meter.buffers;
            meter.buffers.notify_one();
        };
        Mix_SetPostMix(measure, &meter);
        // wait() returns once the count differs from the one last seen, and the loop then reads
        // the new count, so buffers that arrive in between are not missed.
        for (int seen = 0; seen < kBuffers; seen = meter.buffers) meter.buffers.wait(seen);
        // The callback is taken off before the meter on the stack goes away.
        Mix_SetPostMix(nullptr, nullptr);
        return static_cast<float>(meter.peak) / 32768;
    }
};

TEST_F(AudioTest, EffectsLoopTogetherUnderOneVolume) {
    openDevice("dummy");
    const int id = Audio::playEffect("tone.m4a", true, 0.5f);
    const float half = loudness();
    // The tone peaks at 0.2, so at half volume about 0.1 is expected. The bound of 0.05 leaves
    // room for the losses of the coding.
    EXPECT_GT(half, kLevel / 4);
    Audio::setEffectsVolume(0.5f);
    EXPECT_NEAR(loudness(), half / 2, 0.005);
    Audio::pauseEffect(id);
    EXPECT_EQ(loudness(), 0);
    Audio::resumeEffect(id);
    // Unloading a sound that still loops does not silence it, and stopping an unknown id is
    // ignored.
    Audio::unloadEffect("tone.m4a");
    Audio::stopEffect(id + 100);
    EXPECT_GT(loudness(), 0);

    for (int i = 0; i < 8; ++i) Audio::playEffect("tone.m4a", true);
    Audio::stopEffect(id);
    EXPECT_EQ(Mix_Playing(-1), 8);
    // Far more effects than there are loops. Those that got a channel have ended once loudness()
    // returns, which leaves the eight loops.
    for (int i = 0; i < 200; ++i) Audio::playEffect("tone.m4a");
    loudness();
    EXPECT_EQ(Mix_Playing(-1), 8) << "a flood of effects takes no loop's channel";
}

TEST_F(AudioTest, MusicLoopsOrEndsAndItsVolumeOutlivesThePiece) {
    openDevice("dummy");
    Audio::playMusic("tone.m4a", false);
    // The first measurement outlasts the tone, so the second hears whether it has ended.
    loudness();
    EXPECT_EQ(loudness(), 0);

    // Set before the next piece starts, the volume must apply to that piece too.
    Audio::setMusicVolume(0);
    Audio::playMusic(Audio::currentMusic(), true);
    EXPECT_EQ(loudness(), 0);
    Audio::setMusicVolume(1);
    EXPECT_GT(loudness(), kLevel / 2);
    Audio::pauseMusic();
    EXPECT_EQ(loudness(), 0);
}

TEST_F(AudioTest, DamagedSoundsAreLoggedByName) {
    openDevice("dummy");
    write("cut.m4a", Files::read("tone.m4a")->substr(0, 100));
    write("text.m4a", "not a sound");
    Audio::playEffect("cut.m4a");
    Audio::playMusic("text.m4a", true);
    EXPECT_THAT(logged(), AllOf(HasSubstr("cut.m4a"), HasSubstr("text.m4a")));
}

// Noise in place of the second half of the coded sound: the file still opens, and its first packets decode.
TEST_F(AudioTest, ASoundWhoseDecoderRejectsPacketsHalfwayIsNamedOnce) {
    openDevice("dummy");
    art::saveM4a(art::Samples(art::kSampleRate / 2, kLevel), pathOf("long.m4a"));
    std::string bytes = *Files::read("long.m4a");
    // The search for the index starts behind the "mdat" tag, where the coded sound begins.
    const size_t sound = bytes.find("mdat") + 4, end = bytes.find("moov", sound);
    ASSERT_LT(end, bytes.size()) << "the coded sound comes before the index";
    // The noise is computed from the position, so each run damages the file in the same way.
    for (size_t at = (sound + end) / 2; at < end; ++at) bytes[at] = static_cast<char>(at * 37 % 251);
    write("noisy.m4a", bytes);

    Audio::playMusic("noisy.m4a", true);
    for (int i = 0; i < 6; ++i) loudness();  // Through several laps.
    // Played as an effect as well, the file must not be logged a second time.
    Audio::playEffect("noisy.m4a");
    loudness();
    const std::string lines = logged();
    EXPECT_THAT(lines, HasSubstr("The sound noisy.m4a is damaged"));
    EXPECT_EQ(std::ranges::count(lines, '\n'), 1) << lines;
}

TEST_F(AudioTest, WithoutADeviceItIsSilentButStillNamesMissingFiles) {
    openDevice("none");
    // A set drops duplicates, so a size of 3 means that both calls gave different ids and neither
    // was 0, even for the absent file.
    const std::set ids{0, Audio::playEffect("tone.m4a"), Audio::playEffect("absent.m4a")};
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_THAT(logged(), HasSubstr("absent.m4a"));
    Audio::playMusic("tone.m4a", true);
    EXPECT_EQ(Audio::currentMusic(), "tone.m4a");
}

}  // namespace
}  // namespace qm

#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/NameMap.h"
#include "engine/audio/SoundDecoder.h"

namespace qm::Audio {
namespace {

using Sample = SoundDecoder::Sample;

constexpr int kVoiceCount = 48;
constexpr int kBufferFrames = 1024;

// No effect of the game lasts near a minute, and music is streamed rather than held. Silence packs a minute into a few
// kilobytes, so a damaged file that claims hours would otherwise take gigabytes once it is decoded.
constexpr int kLongestEffectSeconds = 60;
constexpr std::size_t kMostEffectSamples =
    std::size_t{kLongestEffectSeconds} * SoundDecoder::kSampleRate * SoundDecoder::kChannels;

// Empty for a damaged sound.
std::vector<Sample> decodeWhole(const std::string& file) {
    std::vector<Sample> samples;
    if (const auto decoder = SoundDecoder::open(file)) {
        for (auto piece = decoder->next(); !piece.empty(); piece = decoder->next()) {
            if (samples.size() + piece.size() > kMostEffectSamples) {
                SoundDecoder::logDamage(file, ": it lasts longer than the " + std::to_string(kLongestEffectSeconds) +
                                                  " s that an effect may");
                return {};
            }
            samples.insert(samples.end(), piece.begin(), piece.end());
        }
    }
    samples.shrink_to_fit();  // A sound is kept for the whole run, and growing left up to as much again unused.
    return samples;
}

// A sound effect, held whole. Its decoding starts on another thread.
class Clip {
public:
    explicit Clip(const std::string& file)
        : file_(file), decoding_(std::async(std::launch::async, decodeWhole, file)) {}

    // Waits for the decoding. Null when the file is damaged.
    Mix_Chunk* chunk() {
        if (decoding_.valid()) {
            samples_ = decoding_.get();
            chunk_.abuf = reinterpret_cast<Uint8*>(samples_.data());
            chunk_.alen = static_cast<Uint32>(samples_.size() * sizeof(Sample));
            if (samples_.empty()) SoundDecoder::logDamage(file_);
        }
        return samples_.empty() ? nullptr : &chunk_;
    }

private:
    std::string file_;
    std::future<std::vector<Sample>> decoding_;
    std::vector<Sample> samples_;
    Mix_Chunk chunk_{.volume = MIX_MAX_VOLUME};
};

// A piece of music, which the mixer's thread decodes as it plays.
struct Music {
    std::string file;
    bool loop = false;
    std::unique_ptr<SoundDecoder> decoder;
    std::span<const Sample> pending;

    // False at the end.
    bool refill() {
        if (pending.empty() && decoder) pending = decoder->next();
        if (pending.empty() && decoder) {
            decoder = loop ? SoundDecoder::open(file) : nullptr;
            if (decoder) pending = decoder->next();
        }
        return !pending.empty();
    }
};

// What one of the mixer's channels plays, or played last.
struct Voice {
    int id = 0;
    float gain = 1;
    bool loop = false;
    std::shared_ptr<Clip> clip;
};

struct State {
    bool isOpen = false;

    std::string musicPath;
    Music music;  // The mixer's thread owns it while the hook is set.
    std::atomic<float> musicVolume = 1;
    std::atomic<bool> musicPaused = false;

    NameMap<std::shared_ptr<Clip>> clips;
    std::array<Voice, kVoiceCount> voices;
    float effectsVolume = 1;
    int lastId = 0;

    ~State() {
        if (isOpen) Mix_CloseAudio();
    }
};

State& state() {
    static State instance;
    return instance;
}

void mixMusic(void*, Uint8* bytes, int byteCount) {
    if (state().musicPaused) return;
    Music& music = state().music;
    const float volume = state().musicVolume;
    for (Sample& sample : std::span(reinterpret_cast<Sample*>(bytes), byteCount / sizeof(Sample))) {
        if (!music.refill()) return;
        sample = static_cast<Sample>(music.pending.front() * volume);
        music.pending = music.pending.subspan(1);
    }
}

std::string locateSound(std::string_view path) {
    std::string file = Files::locate(path);
    if (file.empty()) reportMissing("file", path);
    return file;
}

// Null when the file is missing or there is no device.
std::shared_ptr<Clip> clipFor(std::string_view path) {
    const std::string file = locateSound(path);
    if (file.empty() || !state().isOpen) return nullptr;
    std::shared_ptr<Clip>& clip = state().clips[file];
    if (!clip) clip = std::make_shared<Clip>(file);
    return clip;
}

// An idle channel; failing that the oldest paused one, then the oldest that does not loop.
int leastNeededChannel() {
    const auto need = [](int channel) {
        const Voice& voice = state().voices[channel];
        return std::tuple(Mix_Playing(channel) != 0, !Mix_Paused(channel), voice.loop, voice.id);
    };
    int best = 0;
    for (int channel = 1; channel < kVoiceCount && Mix_Playing(best); ++channel) {
        if (need(channel) < need(best)) best = channel;
    }
    return best;
}

void applyVolume(int channel) {
    const float volume = std::clamp(state().voices[channel].gain * state().effectsVolume, 0.f, 1.f);
    Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

template <class Command>
void tellChannelOf(int id, Command command) {
    for (int channel = 0; channel < kVoiceCount; ++channel) {
        if (const Voice& voice = state().voices[channel]; voice.clip && voice.id == id) command(channel);
    }
}

// Without a sound card the system's libraries print a page of complaints, which would only alarm the player.
bool openDeviceQuietly() {
    const int standardError = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (standardError >= 0) ::dup2(nowhere, STDERR_FILENO);
    const int result = Mix_OpenAudioDevice(SoundDecoder::kSampleRate, AUDIO_S16SYS, SoundDecoder::kChannels,
                                           kBufferFrames, nullptr, 0);
    ::dup2(standardError, STDERR_FILENO);
    ::close(nowhere);
    ::close(standardError);
    return result == 0;
}

}  // namespace

void open() {
    if (state().isOpen) return;
    state().isOpen = openDeviceQuietly();
    if (state().isOpen) {
        Mix_AllocateChannels(kVoiceCount);
    } else {
        debugLog("No audio device, so the game is silent: %s", Mix_GetError());
    }
}

void close() {
    stopMusic();
    if (std::exchange(state().isOpen, false)) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    state().voices = {};
    state().clips.clear();
    state().musicVolume = state().effectsVolume = 1;
}

void playMusic(std::string_view path, bool loop) {
    std::string name(path);  // The argument may be currentMusic(), which stopping clears.
    stopMusic();
    const std::string file = locateSound(name);
    if (file.empty()) return;
    state().musicPath = std::move(name);
    if (!state().isOpen) return;
    state().music = {file, loop, SoundDecoder::open(file)};
    if (state().music.refill()) {
        Mix_HookMusic(mixMusic, nullptr);
    } else {
        SoundDecoder::logDamage(file);
    }
}

void stopMusic() {
    if (state().isOpen) Mix_HookMusic(nullptr, nullptr);
    state().music = {};
    state().musicPath.clear();
    state().musicPaused = false;
}

void pauseMusic() {
    state().musicPaused = true;
}

void resumeMusic() {
    state().musicPaused = false;
}

const std::string& currentMusic() {
    return state().musicPath;
}

float musicVolume() {
    return state().musicVolume;
}

void setMusicVolume(float volume) {
    state().musicVolume = std::clamp(volume, 0.f, 1.f);
}

int playEffect(std::string_view path, bool loop, float gain) {
    const int id = ++state().lastId;
    const std::shared_ptr<Clip> clip = clipFor(path);
    if (!clip || !clip->chunk()) return id;
    const int channel = leastNeededChannel();
    Mix_HaltChannel(channel);
    state().voices[channel] = {id, gain, loop, clip};
    applyVolume(channel);
    Mix_PlayChannel(channel, clip->chunk(), loop ? -1 : 0);
    return id;
}

void pauseEffect(int id) {
    tellChannelOf(id, Mix_Pause);
}

void resumeEffect(int id) {
    tellChannelOf(id, Mix_Resume);
}

void stopEffect(int id) {
    tellChannelOf(id, Mix_HaltChannel);
}

void stopAllEffects() {
    if (state().isOpen) Mix_HaltChannel(-1);
}

float effectsVolume() {
    return state().effectsVolume;
}

void setEffectsVolume(float volume) {
    state().effectsVolume = std::clamp(volume, 0.f, 1.f);
    for (int channel = 0; state().isOpen && channel < kVoiceCount; ++channel) applyVolume(channel);
}

void preloadEffect(std::string_view path) {
    clipFor(path);
}

void unloadEffect(std::string_view path) {
    state().clips.erase(Files::locate(path));
}

}  // namespace qm::Audio

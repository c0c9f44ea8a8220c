#include "sound/Synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <sstream>

namespace art {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kNoteLevel = 0.22;
constexpr double kMusicLevel = 0.45;
constexpr float kLoudestPeak = 0.6f;
constexpr double kLongestSeconds = 300;

struct Timbre {
    // The strengths of the first harmonics.
    std::array<double, 6> harmonics;
    double attack = 0.005;
    // How far the note dies away over its length, as an exponent. The upper harmonics die faster.
    double decay = 0;
    double release = 0.04;
    double vibrato = 0;
    // The pitch starts this many times higher and falls at once, as a drum's does.
    double thump = 0;
};

const std::map<std::string, Timbre> kTimbres{
    {"sine", {.harmonics = {1}, .decay = 1.5}},
    {"soft", {.harmonics = {1, 0.15, 0.1}, .attack = 0.015, .decay = 1.5, .release = 0.08}},
    {"pluck", {.harmonics = {0.8, 0.45, 0.25, 0.15, 0.08}, .attack = 0.003, .decay = 2.5, .release = 0.12}},
    {"bell", {.harmonics = {0.8, 0.3, 0, 0.2, 0, 0.1}, .attack = 0.002, .decay = 1.6, .release = 0.35}},
    {"marimba", {.harmonics = {1, 0, 0, 0.3}, .attack = 0.002, .decay = 3, .release = 0.1}},
    {"flute", {.harmonics = {0.8, 0.2, 0.08}, .attack = 0.04, .decay = 0.4, .release = 0.09, .vibrato = 0.004}},
    {"brass", {.harmonics = {0.55, 0.4, 0.28, 0.18, 0.1, 0.05}, .attack = 0.03, .decay = 0.5, .release = 0.08}},
    {"pad", {.harmonics = {0.4, 0.15, 0.08, 0.03}, .attack = 0.25, .decay = 0.2, .release = 0.4, .vibrato = 0.002}},
    {"bass", {.harmonics = {1, 0.45, 0.2, 0.06}, .attack = 0.008, .decay = 1.3, .release = 0.06}},
    {"chip", {.harmonics = {0.6, 0, 0.2, 0, 0.12}, .decay = 0.8, .release = 0.02}},
    {"drum", {.harmonics = {1.4, 0.2}, .attack = 0.002, .decay = 5, .thump = 1.5}}};

// A pitch that may glide, over a stretch of time.
struct Note {
    double start = 0;
    double length = 0;
    double frequency = 0;
    double endFrequency = 0;
    double volume = 1;
};

double frequencyOf(const std::string& note, const Arguments& arguments) {
    if (const auto frequency = toNumber(note); frequency && *frequency > 0) return *frequency;
    const size_t letter = note.empty() ? std::string::npos : std::string("C D EF G A B").find(note[0]);
    const int accidental = note.size() < 2 ? 0 : (note[1] == '#') - (note[1] == 'b');
    const auto octave = letter == std::string::npos ? std::nullopt : toNumber(note.substr(accidental ? 2 : 1));
    if (!octave) arguments.fail("\"" + note + "\" is not a note");
    return 440 * std::exp2(*octave - 4 + (static_cast<int>(letter) + accidental - 9) / 12.0);
}

std::vector<std::string> stepsOf(const std::string& pattern) {
    std::vector<std::string> steps;
    std::istringstream words(pattern);
    for (std::string word; words >> word;) {
        if (word != "|") steps.push_back(word);
    }
    return steps;
}

class Mixer {
public:
    Mixer(double secondsPerUnit, double semitones, double defaultStep)
        : unit_(secondsPerUnit), pitch_(std::exp2(semitones / 12)), defaultStep_(defaultStep) {}

    void read(const Statement& statement) {
        Arguments arguments(statement);
        const Note note{.start = arguments.numberOption("at", 0), .volume = arguments.numberOption("volume", 1)};
        if (note.start < 0) arguments.fail("starts before the sound does");
        if (statement.keyword == "tone") {
            const std::string timbre = arguments.word("a timbre");
            play(timbre, readPitchAndLength(note, arguments), arguments);
        } else if (statement.keyword == "noise") {
            const bool steady = arguments.flag("steady");
            addNoise(readPitchAndLength(note, arguments), arguments.numberOption("attack", 0.004 / unit_), steady);
        } else if (statement.keyword == "voice") {
            readVoice(note, arguments);
        } else if (statement.keyword == "loop") {
            loop_ = arguments.number(arguments.word("a length"));
        } else {
            statement.fail("is not tone, noise, voice, loop or a template");
        }
        arguments.finish();
    }

    Samples& samples() { return samples_; }
    // In the units of the description, without the ring of the last notes.
    double end() const { return end_; }
    double loop() const { return loop_; }

private:
    static Note readPitchAndLength(Note note, Arguments& arguments) {
        const std::string pitch = arguments.word("a pitch");
        note.frequency = frequencyOf(pitch, arguments);
        note.endFrequency = frequencyOf(arguments.option("to").value_or(pitch), arguments);
        note.length = arguments.number(arguments.word("a length"));
        if (note.length <= 0 || note.length > kLongestSeconds) arguments.fail("has an impossible length");
        return note;
    }

    void readVoice(Note note, Arguments& arguments) {
        const std::string timbre = arguments.word("a timbre");
        const auto steps = stepsOf(arguments.word("its notes"));
        const double step = arguments.numberOption("step", defaultStep_);
        const double shift = std::exp2(arguments.numberOption("octave", 0));
        const size_t count = steps.size() * std::max(0, static_cast<int>(arguments.numberOption("repeat", 1)));
        if (step <= 0) arguments.fail("needs a step above 0");
        const double start = note.start;
        for (size_t i = 0; i < count; ++i) {
            const std::string& chord = steps[i % steps.size()];
            if (chord == "-" || chord == ".") continue;
            size_t held = 1;
            while (i + held < count && steps[(i + held) % steps.size()] == "-") ++held;
            note.start = start + i * step;
            note.length = held * step;
            std::istringstream pitches(chord);
            for (std::string pitch; std::getline(pitches, pitch, '+');) {
                note.frequency = note.endFrequency = shift * frequencyOf(pitch == "x" ? "A2" : pitch, arguments);
                play(timbre, note, arguments);
            }
        }
        end_ = std::max(end_, start + count * step);
    }

    void play(const std::string& timbre, const Note& note, const Arguments& arguments) {
        if (timbre == "hat") return addNoise({note.start, 0.06 / unit_, 6000, 6000, 0.4 * note.volume}, 0, false);
        if (!kTimbres.contains(timbre)) arguments.fail("there is no timbre \"" + timbre + "\"");
        addTone(kTimbres.at(timbre), note);
    }

    // Makes room for a note that rings for so many samples, and returns its first one.
    float* reserve(const Note& note, size_t count) {
        const size_t first = note.start * unit_ * kSampleRate;
        samples_.resize(std::max(samples_.size(), first + count));
        end_ = std::max(end_, note.start + note.length);
        return samples_.data() + first;
    }

    void addTone(const Timbre& timbre, const Note& note) {
        const double held = note.length * unit_ * kSampleRate;
        const double release = timbre.release * kSampleRate;
        const size_t count = held + release;
        float* out = reserve(note, count);
        const double glide = std::pow(note.endFrequency / note.frequency, 1 / held);
        const double fade = std::exp(-timbre.decay / held);
        double frequency = note.frequency * pitch_ / kSampleRate;
        double level = 1;
        double thump = timbre.thump;
        double phase = 0;
        for (size_t i = 0; i < count; ++i, level *= fade, thump *= 0.997) {
            if (i < held) frequency *= glide;
            const double vibrato = timbre.vibrato > 0 ? timbre.vibrato * std::sin(kTurn * 5 * i / kSampleRate) : 0;
            phase += kTurn * frequency * (1 + thump + vibrato);
            const double envelope = std::min({1.0, i / (timbre.attack * kSampleRate), (count - i) / release});
            out[i] += kNoteLevel * note.volume * envelope * level * wave(timbre, phase, frequency, level);
        }
    }

    static double wave(const Timbre& timbre, double phase, double cyclesPerSample, double level) {
        // Each harmonic's sine follows from the two below it.
        const double twiceCosine = 2 * std::cos(phase);
        double below = 0;
        double sine = std::sin(phase);
        double brightness = 1;
        double sum = 0;
        for (size_t n = 1; n <= timbre.harmonics.size() && n * cyclesPerSample < 0.45; ++n) {
            sum += timbre.harmonics[n - 1] * brightness * sine;
            below = std::exchange(sine, twiceCosine * sine - below);
            brightness *= 0.6 + 0.4 * level;
        }
        return sum;
    }

    // White noise through a band-pass filter.
    void addNoise(const Note& note, double attack, bool steady) {
        const size_t count = note.length * unit_ * kSampleRate;
        const double rise = std::max(1.0, attack * unit_ * kSampleRate);
        float* out = reserve(note, count);
        std::uniform_real_distribution<double> white(-1, 1);
        double low = 0;
        double band = 0;
        for (size_t i = 0; i < count; ++i) {
            const double frequency =
                pitch_ * note.frequency * std::pow(note.endFrequency / note.frequency, 1.0 * i / count);
            const double tuning = std::min(1.1, kTurn * frequency / kSampleRate);
            low += tuning * band;
            band += tuning * (white(random_) - low - band);
            const double left = std::min(1.0, (count - i) / (steady ? rise : std::max(1.0, count - rise)));
            const double envelope = std::min(1.0, i / rise) * (steady ? left : left * left);
            out[i] += kNoteLevel * note.volume * envelope * band / std::sqrt(tuning);
        }
    }

    double unit_;
    double pitch_;
    double defaultStep_;
    double end_ = 0;
    double loop_ = 0;
    Samples samples_;
    std::minstd_rand random_;
};

// A loop must fill its last frame, or the padding would be heard as a gap.
size_t inWholeFrames(double seconds) {
    return std::max(1L, std::lround(seconds * kSampleRate / kFrameSamples)) * kFrameSamples;
}

// What rings on past the end is heard at the start.
Samples wrapped(const Samples& samples, size_t length) {
    Samples loop(length);
    for (size_t i = 0; i < samples.size(); ++i) loop[i % length] += samples[i];
    return loop;
}

void setLevel(Samples& samples, float volume) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    const float gain = peak * volume > kLoudestPeak ? kLoudestPeak / peak : volume;
    for (float& sample : samples) sample *= gain;
}

}  // namespace

Samples synthesise(const Statement& statement, Arguments& arguments) {
    const bool music = statement.keyword == "music";
    const bool loopsAtEnd = music && !arguments.flag("once");
    const double unit = music ? 60 / arguments.numberOption("tempo", 100) : arguments.numberOption("stretch", 1);
    const double pitch = arguments.numberOption("pitch", 0);
    if (!std::isfinite(unit) || unit <= 0) arguments.fail("needs a tempo or a stretch above 0");
    const auto mix = [&](double secondsPerUnit) {
        Mixer mixer(secondsPerUnit, pitch, music ? 0.5 : 0.1);
        for (const Statement& line : statement.block) mixer.read(line);
        if (mixer.samples().empty()) statement.fail("has nothing to play");
        return mixer;
    };

    Mixer mixer = mix(unit);
    const double loopUnits = loopsAtEnd ? mixer.end() : arguments.numberOption("loop", mixer.loop());
    Samples samples = std::move(mixer.samples());
    if (loopUnits > 0) {
        const size_t length = inWholeFrames(loopUnits * unit);
        samples = wrapped(mix(length / loopUnits / kSampleRate).samples(), length);
    }
    setLevel(samples, arguments.numberOption("volume", 1) * (music ? kMusicLevel : 1));
    return samples;
}

}  // namespace art

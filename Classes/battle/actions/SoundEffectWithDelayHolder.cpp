/*
 * Reads sound cues from effect definitions and plays each at once or after its delay.
 */
#include "battle/actions/SoundEffectWithDelayHolder.h"

#include "battle/Gameplay.h"
#include "ui/Sounds.h"

namespace qm {

SoundCue SoundCue::read(EffectView entry) {
    // The default cue has an empty path, which play treats as silence.
    if (!entry.isObject()) return {};
    SoundCue cue{entry["path"].asString(), entry["loop"].isTrue(), entry["vol"].asFloat(), entry["delay"].asFloat()};
    // The battle is asked only while isGameplay is set, so cues can be read outside one too.
    if (Gameplay::isGameplay && !cue.path.empty()) battle().preloadSound(cue.path);
    return cue;
}

std::vector<SoundCue> SoundCue::readAll(EffectView entries) {
    std::vector<SoundCue> cues;
    for (const EffectView entry : entries.elements()) cues.push_back(read(entry));
    return cues;
}

int SoundCue::play() const {
    if (path.empty()) return 0;
    if (delay <= 0) return playUnlessMuted(path, loop);
    SoundEffectWithDelayHolder::create(path, loop, volume, delay);
    // A delayed sound has no id yet, so the caller gets 0, as for silence.
    return 0;
}

SoundEffectWithDelayHolder* SoundEffectWithDelayHolder::create(std::string path, bool loop, float volume, float delay) {
    return makeAndInit<SoundEffectWithDelayHolder>(SoundCue{std::move(path), loop, volume, delay});
}

bool SoundEffectWithDelayHolder::init() {
    // The Ref in the closure keeps the holder alive until the delay is over.
    battle().after(sound.delay, [holder = Ref(this)] { playUnlessMuted(holder->sound.path, holder->sound.loop); });
    return true;
}

}  // namespace qm

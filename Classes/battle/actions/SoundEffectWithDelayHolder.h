// The sounds of effect definitions, and the holder that plays one late.
#pragma once

#include <string>
#include <vector>

#include "battle/EffectData.h"
#include "engine/Object.h"

namespace qm {

struct SoundCue {
    std::string path;  // Empty: silence.
    bool loop = false;
    float volume = 1;  // Kept from the definition; only "mutesfx" decides the gain.
    float delay = 0;

    // Both preload what they read, once per battle.
    static SoundCue read(EffectView entry);
    static std::vector<SoundCue> readAll(EffectView entries);

    // The id of a sound that starts at once, else 0.
    int play() const;
};

// The battle scene keeps it until its sound starts. "mutesfx" is read at that moment.
class SoundEffectWithDelayHolder : public Object {
public:
    static SoundEffectWithDelayHolder* create(std::string path, bool loop, float volume, float delay);
    explicit SoundEffectWithDelayHolder(SoundCue sound) : sound(std::move(sound)) {}
    bool init();

private:
    SoundCue sound;
};

}  // namespace qm

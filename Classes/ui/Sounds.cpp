/*
 * Turns a mute flag, read afresh at each call, into a level: a set flag gives 0, an unset one 1.
 * Nothing is cached here.
 */
#include "ui/Sounds.h"

#include "core/Settings.h"
#include "engine/Audio.h"

namespace qm {
namespace {
float levelFor(const char* muteFlag) {
    return Settings::getFlag(muteFlag) ? 0 : 1;
}
}  // namespace

int playUnlessMuted(std::string_view path, bool loop) {
    return Audio::playEffect(path, loop, levelFor("mutesfx"));
}

void applyMusicSwitch() {
    Audio::setMusicVolume(levelFor("mutebgm"));
}

void applyEffectsSwitch() {
    Audio::setEffectsVolume(levelFor("mutesfx"));
}

}  // namespace qm

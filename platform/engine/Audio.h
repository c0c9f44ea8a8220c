// One music channel and any number of sound effects, from M4A files. Without a device everything runs silently.
#pragma once

#include <string>
#include <string_view>

namespace qm::Audio {

void open();
void close();

void playMusic(std::string_view path, bool loop);
void stopMusic();
void pauseMusic();
void resumeMusic();
const std::string& currentMusic();  // "" when stopped.
float musicVolume();
void setMusicVolume(float volume);

int playEffect(std::string_view path, bool loop = false, float gain = 1);  // The id is never 0.
void pauseEffect(int id);
void resumeEffect(int id);
void stopEffect(int id);
void stopAllEffects();
float effectsVolume();
void setEffectsVolume(float volume);

void preloadEffect(std::string_view path);
void unloadEffect(std::string_view path);

}  // namespace qm::Audio

// Sound files written as M4A, to feed the game's decoder with what a damaged folder may hold.
#pragma once

#include <string>

// That many seconds of silence, mono at a low rate, which packs each second into a few dozen bytes.
std::string silentM4a(int seconds);

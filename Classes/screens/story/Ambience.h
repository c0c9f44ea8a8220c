// The background noise of the story's screens.
#pragma once

#include "ui/UI_Manager.h"

namespace qm {

// The recordings are faint, so several loops of one are laid over each other.
inline void playAmbience(std::string_view path) {
    constexpr int kLayers = 8;
    for (int layer = 0; layer < kLayers; ++layer) UI_Manager::playSound(path, true);
}

}  // namespace qm

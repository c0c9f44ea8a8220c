// Keeps frames to the director's rate, whatever the display's is.
#pragma once

#include <chrono>

namespace qm {

class FramePacer {
public:
    // Sleeps until the next frame is due and gives its step in seconds. After a frame that `loaded` a scene, and after
    // a stall, the lost time is dropped so that no animation jumps.
    float waitForNextFrame(bool loaded);

private:
    std::chrono::steady_clock::time_point frameStart_ = std::chrono::steady_clock::now();
};

}  // namespace qm

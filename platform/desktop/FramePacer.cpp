/*
 * Paces frames against a steady clock and chooses the time step each one gets.
 */
#include "desktop/FramePacer.h"

#include <thread>

#include "engine/Director.h"

namespace qm {

float FramePacer::waitForNextFrame(bool loaded) {
    using Seconds = std::chrono::duration<double>;
    constexpr Seconds kStall{0.25};
    const Seconds interval{Director::frameInterval()};

    const auto now = std::chrono::steady_clock::now();
    const Seconds taken = now - frameStart_;
    if (taken < interval) {
        // Advancing by one interval, not from the time of waking, keeps late wake-ups from adding
        // up.
        frameStart_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
        std::this_thread::sleep_until(frameStart_);
    } else {
        frameStart_ = now;
    }
    // At 60 frames a second, 0.05 s is passed on whole, but 0.3 s becomes one interval.
    const bool catchesUp = taken > interval && taken < kStall && !loaded;
    return static_cast<float>((catchesUp ? taken : interval).count());
}

}  // namespace qm

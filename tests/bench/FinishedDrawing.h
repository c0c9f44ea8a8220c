// Drawing as the benchmark sees it: a frame is drawn once the renderer has carried it out. Left unfinished, frames
// wait in the renderer's queue, so that a later frame pays for them and the queue holds their memory.
#pragma once

#include <functional>

#include "bench/Measure.h"

namespace qm::bench {

// Runs the drawing and waits until the renderer has finished it.
void finish(const std::function<void()>& drawing);
Duration timeToFinish(const std::function<void()>& drawing);

}  // namespace qm::bench

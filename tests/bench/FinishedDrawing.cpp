/*
 * Runs a drawing and blocks in glFinish, so that its time includes the renderer's work.
 */
#include "bench/FinishedDrawing.h"

#include <GLES2/gl2.h>

namespace qm::bench {

void finish(const std::function<void()>& drawing) {
    drawing();
    glFinish();
}

Duration timeToFinish(const std::function<void()>& drawing) {
    return timeOf([&] { finish(drawing); });
}

}  // namespace qm::bench

/*
 * Records the triangles of a frame as the engine draws them, then repeats them without the engine.
 * While the constructor runs the frame, `recording` points at its list, and the glDrawArrays
 * defined below notes each call with the GL state it finds. draw() sets that state again before it
 * repeats a call.
 */
#include "bench/BareDrawing.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>

#include "drive/Failure.h"

namespace qm::bench {
namespace {

// Null lets draw calls pass unrecorded, as they must in draw(), which walks the very list that a
// recording appends to.
std::vector<BareDrawing::Call>* recording = nullptr;

BareDrawing::Call describeCall(int first, int count) {
    BareDrawing::Call call{.first = first,
                           .count = count,
                           .blends = glIsEnabled(GL_BLEND) == GL_TRUE,
                           .scissors = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE};
    glGetIntegerv(GL_CURRENT_PROGRAM, &call.program);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &call.texture);
    glGetIntegerv(GL_SCISSOR_BOX, call.box.data());
    glGetBooleanv(GL_COLOR_WRITEMASK, call.channels.data());
    return call;
}

void setEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

}  // namespace

BareDrawing::BareDrawing(const std::function<void()>& drawFrame) {
    recording = &calls_;
    drawFrame();
    recording = nullptr;
    if (calls_.empty()) throw drive::Failure("the frame made no draw call that could be repeated");
}

void BareDrawing::draw() const {
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Call& call : calls_) {
        glUseProgram(call.program);
        glBindTexture(GL_TEXTURE_2D, call.texture);
        setEnabled(GL_BLEND, call.blends);
        setEnabled(GL_SCISSOR_TEST, call.scissors);
        glScissor(call.box[0], call.box[1], call.box[2], call.box[3]);
        glColorMask(call.channels[0], call.channels[1], call.channels[2], call.channels[3]);
        glDrawArrays(GL_TRIANGLES, call.first, call.count);
    }
    // The scissor test and the colour mask also limit glClear, so what the last call left would
    // keep the next clear from reaching the whole buffer.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace qm::bench

// The program's own definition comes before the library's, so the engine's calls pass through here.
extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    using namespace qm::bench;
    // RTLD_NEXT finds the definition after this one; a plain call by name would only come back
    // here.
    static const auto drawArrays = reinterpret_cast<PFNGLDRAWARRAYSPROC>(dlsym(RTLD_NEXT, "glDrawArrays"));
    if (recording) recording->push_back(describeCall(first, count));
    drawArrays(mode, first, count);
}

// The yardstick for a frame: its triangles, already in their buffer, drawn again with nothing but OpenGL calls.
// They keep their shaders, textures, blending and scissor boxes. The stencil buffer is left out.
#pragma once

#include <array>
#include <functional>
#include <vector>

namespace qm::bench {

class BareDrawing {
public:
    // Notes every draw call that `drawFrame` makes. Valid until the next frame is drawn.
    explicit BareDrawing(const std::function<void()>& drawFrame);

    void draw() const;

    struct Call {
        int first = 0;
        int count = 0;
        int program = 0;
        int texture = 0;
        bool blends = false;
        bool scissors = false;
        std::array<int, 4> box{};
        std::array<unsigned char, 4> channels{};
    };

private:
    std::vector<Call> calls_;
};

}  // namespace qm::bench

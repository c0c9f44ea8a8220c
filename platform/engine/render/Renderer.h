// Draws a DrawList with OpenGL ES 2: one vertex upload a frame, and one call for each run of quads that look alike.
#pragma once

#include <array>
#include <future>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "engine/render/Decoders.h"

namespace qm {

// Needs a current context for all its life. There is one at a time.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Shows `area` of the design space in `viewport`, which is in pixels from the bottom left.
    void draw(const DrawList& list, const Rect& area, const Rect& viewport);

    // Frees what the texture holds on the GPU.
    static void discard(const Texture& texture);

private:
    enum Shader { Plain, Textured, Grey, Cutout, ShaderCount };

    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color color;  // Premultiplied.
    };

    // The state that a run of quads is drawn in.
    struct Look {
        Shader shader = Plain;
        unsigned texture = 0;
        bool blends = true;
        int clip = DrawList::kNoClip;  // Entered before drawing.
        int maskBit = 0;               // Not 0: the quads are drawn into this bit of the stencil buffer.
        float alphaThreshold = 1;

        bool operator==(const Look&) const = default;
    };

    struct Batch {
        Look look;
        int firstVertex = 0;
        int vertexCount = 0;
    };

    void addMasks(const DrawList& list, int clip);
    void add(const DrawList::Item& item, Look look);
    void submit(const DrawList& list);
    void enterClip(const DrawList& list, int clip);
    void apply(const Look& look, const Look* previous);

    void decodeAhead(const DrawList& list);
    void upload(const Texture& texture);
    void uploadPicture(const Texture& texture);
    void uploadPaintedRows(const Texture& texture);

    std::array<unsigned, ShaderCount> programs_{};
    int thresholdUniform_ = 0;
    unsigned vertexBuffer_ = 0;
    bool canMipmap_ = false;
    bool canLimitMipmaps_ = false;

    Rect area_;
    Rect viewport_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    // The pictures of the frame being drawn that are new to this renderer, as they are decoded.
    std::unordered_map<const Texture*, std::future<DecodedPicture>> decoding_;
};

}  // namespace qm

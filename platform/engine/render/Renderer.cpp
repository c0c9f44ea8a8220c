/*
 * Turns a draw list into as few OpenGL calls as its order allows. draw() first has new pictures
 * decoded on other threads, then walks the items, uploading textures, writing six vertices for
 * each quad and joining neighbours of equal Look into batches. submit() sends the vertices in one
 * buffer and plays the batches, changing only the state that differs from the batch before. Clips
 * are made with the scissor and with stencil bits: whenever the clip changes, its mask quads go
 * into the batches ahead of the content they limit. All of it needs the context to be current.
 */
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace qm {
namespace {

constexpr std::size_t kStencilBits = 8;
// Smaller levels would blend neighbouring regions of an atlas.
constexpr int kSmallestMipmap = 3;

// The values are the attribute locations that buildProgram() binds in every program, so the
// pointers set once in the constructor serve them all.
enum Attribute : GLuint { Position, TexCoord, Tint };

// Positions arrive already in clip space, as add() computes them, so no matrix is needed.
constexpr const char* kVertexShader = R"(
attribute vec4 position;
attribute vec2 texCoord;
attribute vec4 tint;
varying vec2 uv;
varying vec4 color;
void main() {
    gl_Position = position;
    uv = texCoord;
    color = tint;
})";

constexpr const char* kFragmentInputs = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
uniform float threshold;
varying vec2 uv;
varying vec4 color;
)";

// In the order of Renderer::Shader.
constexpr const char* kFragmentBodies[] = {
    "gl_FragColor = color;",
    "gl_FragColor = color * texture2D(picture, uv);",
    "vec4 c = color * texture2D(picture, uv); gl_FragColor = vec4(vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), c.a);",
    "gl_FragColor = color * texture2D(picture, uv); if (gl_FragColor.a <= threshold) discard;",
};

// Tells uploads to the living renderer from those to one whose context has gone.
unsigned currentRenderer = 0;
// Counts from 1 and is never turned back, so a texture left from an earlier renderer never matches
// a later one, and 0 can stand for no renderer.
unsigned renderersMade = 0;

void attachShader(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // The shader is only marked here; it lives on for as long as the program has it attached.
    glDeleteShader(shader);
}

GLuint buildProgram(const char* fragmentBody) {
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, kVertexShader);
    attachShader(program, GL_FRAGMENT_SHADER,
                 (std::string(kFragmentInputs) + "void main() {" + fragmentBody + "}").c_str());
    // Locations take effect at linking, so they must be bound before it.
    glBindAttribLocation(program, Position, "position");
    glBindAttribLocation(program, TexCoord, "texCoord");
    glBindAttribLocation(program, Tint, "tint");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A shader that did not compile makes the linking fail, so this one check covers both. The
    // program is returned all the same.
    if (!linked) {
        char reason[512] = "";
        glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
        errorLog("Cannot build a shader: %s", reason);
    }
    return program;
}

bool hasExtension(const char* name) {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, name);
}

void setEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

// Applies to the buffer bound at the time, in which `offset` is a position in bytes. Types other
// than float are normalised, so a colour byte of 255 reaches the shader as 1.0.
void describeAttribute(Attribute attribute, int size, GLenum type, int stride, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, stride, reinterpret_cast<const void*>(offset));
}

// True when every pixel is opaque.
// The clips around a quad that the scissor alone cannot make. Each takes one bit of the stencil buffer.
std::vector<const DrawList::Clip*> masksOf(const DrawList& list, int clip) {
    std::vector<const DrawList::Clip*> masks;
    // Goes from the innermost clip outwards and stops at eight masks, so that clips further out
    // than that add none. A mask's place in the result is its stencil bit; addMasks() and
    // testAgainst() both count on the same order.
    for (; clip != DrawList::kNoClip && masks.size() < kStencilBits; clip = list.clip(clip).outer) {
        if (!list.clip(clip).isPlainRectangle()) masks.push_back(&list.clip(clip));
    }
    return masks;
}

// Lets through only what is inside every mask, and outside every inverted one.
void testAgainst(const std::vector<const DrawList::Clip*>& masks) {
    int wanted = 0;
    // With three masks of which the second is inverted, the wanted value is 1 + 4 = 5: the second
    // bit must have stayed 0.
    for (std::size_t i = 0; i < masks.size(); ++i) wanted |= masks[i]->inverted ? 0 : 1 << i;
    // A passed test writes to the stencil as well, so writing is shut off to keep the content from
    // changing its own masks.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, wanted, 0xff);
}

}  // namespace

// Besides making the programs and the buffer, this sets state that stays for the renderer's whole
// life: the buffer binding, the blend function and the stencil operation are not set again. OpenGL
// ES 2 by itself allows mipmaps only for sides that are powers of two, hence the first extension.
Renderer::Renderer()
    : canMipmap_(hasExtension("GL_OES_texture_npot")), canLimitMipmaps_(hasExtension("GL_APPLE_texture_max_level")) {
    currentRenderer = ++renderersMade;
    for (int shader = 0; shader < ShaderCount; ++shader) programs_[shader] = buildProgram(kFragmentBodies[shader]);
    thresholdUniform_ = glGetUniformLocation(programs_[Cutout], "threshold");

    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    describeAttribute(Position, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    describeAttribute(TexCoord, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    describeAttribute(Tint, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));

    // The colours are premultiplied, so the source is added as it is and only the background is
    // weakened by its alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDisable(GL_DITHER);
    glClearColor(0, 0, 0, 1);
}

Renderer::~Renderer() {
    for (const unsigned program : programs_) glDeleteProgram(program);
    glDeleteBuffers(1, &vertexBuffer_);
    // From here on discard() leaves textures alone, as their names belong to a context that may be
    // gone.
    currentRenderer = 0;
}

void Renderer::discard(const Texture& texture) {
    if (currentRenderer != 0 && texture.upload_.renderer == currentRenderer) glDeleteTextures(1, &texture.upload_.name);
}

void Renderer::draw(const DrawList& list, const Rect& area, const Rect& viewport) {
    area_ = area;
    viewport_ = viewport;
    vertices_.clear();
    batches_.clear();
    decodeAhead(list);
    int clip = DrawList::kNoClip;
    for (const auto& item : list.items()) {
        // The masks are added again even when an earlier clip returns, because entering a clip
        // wipes the stencil.
        if (item.clip != clip) addMasks(list, clip = item.clip);
        add(item, {.clip = clip});
    }
    decoding_.clear();
    submit(list);
}

// The first frame of a screen brings many new pictures, which would otherwise be decoded one by one as they are drawn.
void Renderer::decodeAhead(const DrawList& list) {
    for (const auto& item : list.items()) {
        const Texture* texture = item.material.texture;
        // A damaged picture also carries the renderer's number after its first try, so it is not
        // decoded again in every frame. Painted textures have coverage instead of encoded bytes.
        if (!texture || texture->upload_.renderer == currentRenderer || !texture->coverage_.empty()) continue;
        if (!decoding_.contains(texture)) decoding_.emplace(texture, Decoders::decode(texture->encoded_));
    }
}

// Gives each mask its own bit, 1, 2, 4 and so on up to 128. All the quads of one mask share its
// bit and so form one shape.
void Renderer::addMasks(const DrawList& list, int clip) {
    int bit = 1;
    for (const auto* mask : masksOf(list, clip)) {
        for (const auto& item : mask->stencil) {
            add(item, {.clip = clip, .maskBit = bit, .alphaThreshold = mask->alphaThreshold});
        }
        bit <<= 1;
    }
}

void Renderer::add(const DrawList::Item& item, Look look) {
    // At a threshold of 1 or more the quad itself is the shape, and neither its picture nor its
    // alpha matters.
    const bool wholeQuadMasks = look.maskBit && look.alphaThreshold >= 1;
    const Texture* texture = wholeQuadMasks ? nullptr : item.material.texture;
    const std::uint8_t alpha = item.quad.color.a;
    // The picture can only lower the quad's alpha, so such a quad would be discarded at every
    // pixel. With a threshold of 0.5 the limit is 127.5: alpha 127 is skipped, 128 is kept.
    if (look.maskBit && !wholeQuadMasks && alpha <= look.alphaThreshold * 255) return;
    if (texture) {
        upload(*texture);
        // The name is 0 when the picture is damaged, and the quad is then left out.
        if (texture->upload_.name == 0) return;
        look.texture = texture->upload_.name;
        look.shader = look.maskBit ? Cutout : item.material.grey ? Grey : Textured;
    }

    // With premultiplied colours, a quad adds its light by having no alpha; so it needs no batch of its own.
    Color color = tinted(item.quad.color, {alpha, alpha, alpha});
    // Quads of a mask keep their alpha, because the cutout shader compares it with the threshold.
    if (item.material.blend == Blend::Additive && !look.maskBit) color.a = 0;
    look.blends = color.a < 255 || (texture && !texture->upload_.opaque);

    // Only neighbours are joined. Bringing equal looks together from further apart would change
    // what lies on top of what.
    if (batches_.empty() || batches_.back().look != look)
        batches_.push_back({look, static_cast<int>(vertices_.size())});
    // Two triangles that share the corners 0 and 2.
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
        const Vec2 point = item.quad.corners[corner] - area_.origin();
        // Maps the area to the range from -1 to 1: in an area 540 wide, a point 135 from its left
        // edge lands at 135 * 2 / 540 - 1 = -0.5.
        vertices_.push_back(
            {{point.x * 2 / area_.width - 1, point.y * 2 / area_.height - 1}, item.quad.uv[corner], color});
        ++batches_.back().vertexCount;
    }
}

void Renderer::submit(const DrawList& list) {
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    // Clears the whole window, bars included, provided that scissor and colour mask are off; the
    // end of this method sees to that for the next frame.
    glClear(GL_COLOR_BUFFER_BIT);
    glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(), GL_STREAM_DRAW);

    const Look* previous = nullptr;
    for (const Batch& batch : batches_) {
        const Look& look = batch.look;
        // Before the first batch the state is that of no clip, as the frame before left it.
        const bool entersClip = look.clip != (previous ? previous->clip : DrawList::kNoClip);
        if (entersClip) enterClip(list, look.clip);
        if (look.maskBit) {
            // Only the mask's own bit is written, and every pixel of the quad passes, so masks
            // that overlap do not disturb each other.
            glStencilMask(look.maskBit);
            glStencilFunc(GL_ALWAYS, look.maskBit, 0xff);
        } else if (entersClip || (previous && previous->maskBit)) {
            // Needed after mask quads, and also on entering a clip whose mask quads were all left
            // out: nothing may show there unless the mask is inverted.
            testAgainst(masksOf(list, look.clip));
        }
        apply(look, previous);
        glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
        previous = &look;
    }
    enterClip(list, DrawList::kNoClip);
    // The last batch may have been a mask, which leaves the colours shut off.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::enterClip(const DrawList& list, int clip) {
    const std::optional<Rect> limit = clip == DrawList::kNoClip ? std::nullopt : list.clip(clip).limit;
    setEnabled(GL_SCISSOR_TEST, limit.has_value());
    if (limit) {
        const auto column = [&](float x) {
            return std::lround(viewport_.x + (x - area_.x) * viewport_.width / area_.width);
        };
        const auto row = [&](float y) {
            return std::lround(viewport_.y + (y - area_.y) * viewport_.height / area_.height);
        };
        // Rounds the edges and takes the size from them, so that clips that touch neither overlap
        // nor leave a gap. At half scale, from 101 to 200 becomes 51 to 100, a width of 49;
        // rounding the width of 49.5 by itself would reach one pixel too far.
        glScissor(column(limit->x), row(limit->y), column(limit->right()) - column(limit->x),
                  row(limit->top()) - row(limit->y));
    }

    const bool masked = !masksOf(list, clip).empty();
    setEnabled(GL_STENCIL_TEST, masked);
    if (masked) {
        // testAgainst() leaves the stencil closed to writing, and clearing obeys that mask. The
        // scissor is already set, so only the part that can be drawn on is cleared.
        glStencilMask(0xff);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
}

// With no previous look everything is set, since the uploads before have bound textures of their
// own.
void Renderer::apply(const Look& look, const Look* previous) {
    if (!previous || look.shader != previous->shader) glUseProgram(programs_[look.shader]);
    if (look.texture && (!previous || look.texture != previous->texture)) glBindTexture(GL_TEXTURE_2D, look.texture);
    if (!previous || look.blends != previous->blends) setEnabled(GL_BLEND, look.blends);
    if (look.shader == Cutout) glUniform1f(thresholdUniform_, look.alphaThreshold);
    if (!previous || look.maskBit != previous->maskBit) {
        const GLboolean colours = look.maskBit == 0;
        // Mask quads go into the stencil only and must not be seen.
        glColorMask(colours, colours, colours, colours);
    }
}

// The first use under this renderer creates the texture; later calls only send rows painted since.
// Uploads happen while batches are being built, before anything of the frame is drawn.
void Renderer::upload(const Texture& texture) {
    Texture::Upload& upload = texture.upload_;
    if (upload.renderer != currentRenderer) {
        upload = {.renderer = currentRenderer};
        glGenTextures(1, &upload.name);
        glBindTexture(GL_TEXTURE_2D, upload.name);
        // The default filter expects mipmaps, and a texture without them would be sampled as
        // black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (texture.coverage_.empty()) {
            uploadPicture(texture);
        } else {
            // This only reserves the storage. Marking all rows as stale has them filled at once by
            // the call below.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, texture.width_, texture.height_, 0, GL_LUMINANCE_ALPHA,
                         GL_UNSIGNED_BYTE, nullptr);
            upload.staleTo = texture.height_;
        }
    }
    if (upload.staleTo > 0) uploadPaintedRows(texture);
}

void Renderer::uploadPicture(const Texture& texture) {
    // Waits for the other thread if the picture was sent ahead. Pictures used only in masks were
    // not, and are decoded here.
    auto decoding = decoding_.extract(&texture);
    const DecodedPicture picture = decoding ? decoding.mapped().get() : Decoders::decodeNow(texture.encoded_);
    const std::string said = picture.complaint.empty() ? "" : ": " + picture.complaint;
    // A picture that the cache has dropped and loaded again is named once.
    const bool isNew = (!picture.image || !said.empty()) && isNewDamage(texture.path_, texture.encoded_);
    if (!picture.image) {
        if (isNew) errorLog("Damaged picture: %s%s", texture.path_.c_str(), said.c_str());
        discard(texture);
        // The renderer's number stays in place, so the picture counts as dealt with and add()
        // skips its quads.
        texture.upload_.name = 0;
        return;
    }
    if (isNew) errorLog("Flawed picture: %s%s", texture.path_.c_str(), said.c_str());
    const Image* image = &*picture.image;
    texture.upload_.opaque = picture.opaque;

    // The design area is mostly shown at half its size or less, where a picture without mipmaps shimmers.
    if (canMipmap_) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // Level 3 is an eighth as wide and high, so each of its texels stands for 8 by 8 pixels.
    if (canLimitMipmaps_) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, kSmallestMipmap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->pixels.data());
    // The smaller levels are made from the full picture, so it has to be uploaded first.
    if (canMipmap_) glGenerateMipmap(GL_TEXTURE_2D);
}

// Sends the rows from staleFrom up to but not including staleTo. With a width of 256 and rows 10
// to 14, that is 4 rows or 1024 texels, starting at byte 2560 of the coverage.
void Renderer::uploadPaintedRows(const Texture& texture) {
    Texture::Upload& upload = texture.upload_;
    const int rows = upload.staleTo - upload.staleFrom;
    const std::uint8_t* coverage = &texture.coverage_[upload.staleFrom * texture.width_];

    // Premultiplied white has its coverage in both luminance and alpha.
    std::vector<std::uint16_t> texels(rows * texture.width_);
    // Repeats the byte, so that 0x80 becomes 0x8080. As both halves are equal, the machine's byte
    // order does not matter.
    for (auto& texel : texels) texel = *coverage++ * 0x0101;
    glBindTexture(GL_TEXTURE_2D, upload.name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, upload.staleFrom, texture.width_, rows, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                    texels.data());
    // An empty range tells upload() that there is nothing to send until more is painted.
    upload.staleFrom = upload.staleTo = 0;
}

}  // namespace qm

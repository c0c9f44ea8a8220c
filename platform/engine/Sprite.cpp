/*
 * Draws a picture as one quad or as nine stretched slices, and masks a subtree with a stencil.
 * Setting an image stores its texture and takes over its size as the content size; drawing reads
 * both, so a content size set afterwards stretches the picture. The masking node passes entering,
 * leaving, cleanup and drawing on to its stencil itself.
 */
#include "engine/Sprite.h"

#include <algorithm>

#include "engine/DrawList.h"
#include "engine/Texture.h"

namespace qm {
namespace {

using Cuts = std::array<float, 4>;

// Where the three slices of one side begin and end. Caps that do not fit shrink.
Cuts cutsOf(float length, float firstCap, float lastCap) {
    // Caps of 20 and 40 on a side of 30 give a fit of 0.5 and cuts at 0, 10, 10 and 30: the middle
    // slice is empty and the caps do not overlap. With no caps the test fails, which avoids
    // dividing by zero.
    const float fit = firstCap + lastCap > std::max(length, 0.f) ? length / (firstCap + lastCap) : 1;
    return {0, firstCap * fit, length - lastCap * fit, length};
}

}  // namespace

Sprite* Sprite::create(std::string_view path) {
    auto* sprite = make<Sprite>();
    sprite->setImage(path);
    return sprite;
}

Sprite::Sprite() {
    setAnchor(Anchor::Centre);
}

bool Sprite::setImage(std::string_view path) {
    Texture* texture = Texture::load(path);
    if (!texture) return false;
    texture_ = texture;
    setContentSize(texture->size());
    return true;
}

bool Sprite::hasImage() const {
    return texture_ != nullptr;
}

void Sprite::draw(DrawList& list, const Transform& toWorld) {
    if (!texture_) return;
    const Size size = contentSize();
    list.addQuad(Quad::of({0, 0, size.width, size.height}, toWorld, displayedColor()), {texture_}, globalZ());
}

NineSliceSprite* NineSliceSprite::create(std::string_view path) {
    auto* sprite = make<NineSliceSprite>();
    sprite->setImage(path);
    return sprite;
}

NineSliceSprite::NineSliceSprite() {
    setAnchor(Anchor::Centre);
}

bool NineSliceSprite::setImage(std::string_view path, Rect source, Rect centre) {
    Texture* texture = Texture::load(path);
    if (!texture) return false;
    texture_ = texture;
    // An all-zero rectangle stands for the default. A source of 90 x 60 then gets a centre at 30,
    // 20 that is 30 x 20 large, measured from the source's corner and not the texture's.
    source_ = source == Rect{} ? Rect{0, 0, texture->size().width, texture->size().height} : source;
    const Size third{source_.width / 3, source_.height / 3};
    centre_ = centre == Rect{} ? Rect{third.width, third.height, third.width, third.height} : centre;
    setContentSize(source_.size());
    return true;
}

void NineSliceSprite::draw(DrawList& list, const Transform& toWorld) {
    if (!texture_) return;
    const Size size = contentSize();
    const Cuts u{0, centre_.x, centre_.right(), source_.width};
    const Cuts v{0, centre_.y, centre_.y + centre_.height, source_.height};
    const Cuts x = cutsOf(size.width, u[1], u[3] - u[2]);
    const Cuts down = cutsOf(size.height, v[1], v[3] - v[2]);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Picture rows count down from the top while node space counts up, so the rows are
            // flipped. With cuts 0, 10, 80 and 100 in a height of 100, row 0 lands at y 90 and is
            // 10 high.
            const Rect area{x[column], size.height - down[row + 1], x[column + 1] - x[column],
                            down[row + 1] - down[row]};
            const Rect pixels{source_.x + u[column], source_.y + v[row], u[column + 1] - u[column],
                              v[row + 1] - v[row]};
            list.addQuad(Quad::of(area, toWorld, displayedColor(), texture_->fractionOf(pixels)), {texture_},
                         globalZ());
        }
    }
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* clip = make<ClippingNode>();
    clip->setStencil(stencil);
    return clip;
}

Node* ClippingNode::stencil() const {
    return stencil_;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // The old stencil leaves before the reference to it is dropped. One that has a parent is left
    // alone, as that parent runs it.
    if (stencil_ && !stencil_->parent() && stencil_->isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::setInverted(bool inverted) {
    inverted_ = inverted;
}

void ClippingNode::setAlphaThreshold(float threshold) {
    alphaThreshold_ = threshold;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // A stencil that is also some node's child enters and leaves with that parent.
    if (stencil_ && !stencil_->parent() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && !stencil_->parent() && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_ && !stencil_->parent()) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(DrawList& list, const Transform& parentToWorld) {
    if (!isVisible() || !isDrawn()) return;
    list.beginStencil(inverted_, alphaThreshold_);
    // The stencil's parent space is the clip's own, so the clip's transform is multiplied in here,
    // while Node::visit below takes the plain parentToWorld.
    if (stencil_) stencil_->visit(list, parentToWorld * toParentTransform());
    list.beginClippedContent();
    Node::visit(list, parentToWorld);
    list.endClip();
}

}  // namespace qm

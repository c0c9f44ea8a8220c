// Nodes that show a picture, and the node that shows its children through a mask.
#pragma once

#include <string_view>

#include "engine/Node.h"

namespace qm {

class Texture;

// Anchored at its centre.
class Sprite : public Node {
public:
    // Never null: without its file the sprite is empty and draws nothing.
    static Sprite* create(std::string_view path);
    Sprite();

    // Shows the whole picture at its own size. False, and nothing changes, when the file cannot be loaded.
    bool setImage(std::string_view path);
    bool hasImage() const;

protected:
    void draw(DrawList& list, const Transform& toWorld) override;

private:
    Ref<Texture> texture_;
};

// A picture stretched to the content size between fixed corners.
class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create(std::string_view path);
    NineSliceSprite();

    // `source` is the part of the picture to use and `centre` the part of that which stretches, both from the top left.
    bool setImage(std::string_view path, Rect source = {}, Rect centre = {});

protected:
    void draw(DrawList& list, const Transform& toWorld) override;

private:
    Ref<Texture> texture_;
    Rect source_;
    Rect centre_;
};

// Shows its children only where its stencil draws (or, inverted, where it does not).
class ClippingNode : public Node {
public:
    // The stencil lies in the clip's space and runs with it, but is not its child.
    static ClippingNode* create(Node* stencil = nullptr);

    Node* stencil() const;
    void setStencil(Node* stencil);
    void setInverted(bool inverted);
    // Stencil pixels count when their alpha is above this. At the default, 1, whole quads count.
    void setAlphaThreshold(float threshold);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawList& list, const Transform& parentToWorld) override;

private:
    Ref<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace qm

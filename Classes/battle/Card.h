// The full-size picture of a card. Its frame is animated and its labels hang on no bones, so they are laid out again
// from the frame's bone "card" in every frame.
#pragma once

#include <string>
#include <string_view>

#include "engine/Label.h"
#include "engine/Skeleton.h"

namespace qm {

class Card : public Node {
public:
    // Shows the card in the first pose of that animation of its frame, and returns the animation's length.
    float showWith(std::string_view animation);
    void hideWith(std::string_view animation);
    void showDimLayerOrNot(bool show);
    // Global z is not inherited, so this gives it to the frame and to all that lies on it.
    void setFaceGlobalZ(float z);

    void update(float dt) override;
    virtual void resetCardDetailsTransform() = 0;

    Ref<Skeleton> cardSkeleton;  // Plays "in", "still" and "out".
    Ref<Label> nameLabel;
    Ref<Label> classLabel;
    Ref<Skeleton> rareVfx;  // From four stars on.
    Ref<Skeleton> rareVfxStencil;

protected:
    // Where the frame is now; its scale is 1 at rest.
    struct Pose {
        Vec2 position;
        Vec2 scale;

        // `offset` is from the middle of the card at rest.
        void place(Node* node, Vec2 offset, float restScale = 1) const;
        void placeAt(Node* node, Vec2 point) const;
    };

    void buildFrame(int stars);
    void addClassLabel(const std::string& text);
    void addRareEffect();
    // Brings the frame and the rare effect up to date.
    Pose followFrame();

    Ref<ColorLayer> dimLayer;
};

}  // namespace qm

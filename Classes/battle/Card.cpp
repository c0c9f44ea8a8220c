/*
 * Runs the animated frame of a card and keeps its parts in step with it. buildFrame has to come
 * first, because showing, hiding and layout all use cardSkeleton. A derived class lays out its
 * labels in resetCardDetailsTransform, which showWith calls for the first pose and update calls
 * while the card is visible. followFrame gives the Pose for that layout and moves the rare shine
 * along.
 */
#include "battle/Card.h"

#include <array>

#include "engine/Sprite.h"
#include "ui/LabelStyle.h"

namespace qm {
namespace {

constexpr const char* kFramePath = "ui_card/card-detail";
// A bone at world scale 3 is a card at rest; at 1.5 the Pose has a scale of 0.5.
constexpr float kRestScale = 3;  // Of the frame's bone "card".
constexpr std::array kStarSlots{"card-star", "card-star3", "card-star4", "card-star5", "card-star6"};
constexpr int kRareStars = 4;
constexpr Color kDim{0, 0, 0, 100};

constexpr LabelStyle kClassStyle{
    .english = {Font::Heavy, 36}, .chinese = {Font::Chinese, 36, 5}, .color = kDarkText, .anchor = Anchor::Bottom, .z = 0};

void setGlobalZOfTree(Node* node, float z) {
    node->setGlobalZ(z);
    for (const Ref<Node>& child : node->children()) setGlobalZOfTree(child, z);
}

}  // namespace

float Card::showWith(std::string_view animation) {
    setVisible(true);
    const float length = cardSkeleton->play(0, animation);
    // Applies the first pose now, so that the labels are laid out on it and not on the pose
    // before.
    cardSkeleton->update(0);
    resetCardDetailsTransform();
    return length;
}

void Card::hideWith(std::string_view animation) {
    runAction(act::sequence({act::delay(cardSkeleton->play(0, animation)), act::hide()}));
}

void Card::showDimLayerOrNot(bool show) {
    if (!show) {
        if (dimLayer) std::exchange(dimLayer, nullptr)->removeFromParent();
        return;
    }
    if (!dimLayer) {
        dimLayer = add(ColorLayer::create(kDim), -1);
        dimLayer->setIgnoresAnchorForPosition(false);
        dimLayer->setAnchor(Anchor::Centre);
    }
    dimLayer->setVisible(true);
}

void Card::setFaceGlobalZ(float z) {
    setGlobalZOfTree(cardSkeleton, z);
    // The stencil is handed to the clipping node and not added as a child, so the walk through the
    // tree does not reach it.
    if (rareVfxStencil) rareVfxStencil->setGlobalZ(z);
}

void Card::update(float) {
    if (isVisible() && cardSkeleton->isVisible()) resetCardDetailsTransform();
}

void Card::buildFrame(int stars) {
    cardSkeleton = add(Skeleton::create(kFramePath));
    // Three stars light the first three slots and clear the other two; more than five light all
    // five.
    for (int index = 0; const char* slot : kStarSlots) cardSkeleton->slot(slot).a = index++ < stars ? 1 : 0;
    if (stars >= kRareStars)
        addRareEffect();
    else
        cardSkeleton->setAttachment("card-vfx", "");
    scheduleUpdate();
}

// A second frame cuts the shine to the card's outline.
void Card::addRareEffect() {
    rareVfxStencil = Skeleton::create(kFramePath);
    ClippingNode* clip = cardSkeleton->add(ClippingNode::create(rareVfxStencil), 1);
    clip->setAlphaThreshold(0.9f);
    rareVfx = clip->add(Skeleton::create("ui_card/vfx_rarecard"));
    rareVfx->play(0, "animation", true);
}

void Card::addClassLabel(const std::string& text) {
    classLabel = addLabel(cardSkeleton, text, kClassStyle);
}

Card::Pose Card::followFrame() {
    cardSkeleton->updateWorldTransform();
    const Bone& card = cardSkeleton->bone("card");
    const Pose pose{card.worldPosition(), {card.worldScaleX / kRestScale, card.worldScaleY / kRestScale}};
    if (rareVfx) {
        Bone& shine = rareVfx->bone("root");
        shine.x = pose.position.x;
        shine.y = pose.position.y;
        shine.scaleX = pose.scale.x;
        shine.scaleY = pose.scale.y;
        rareVfx->updateWorldTransform();
        // Without this copy the cut-out would keep the stencil's own pose while the frame moves.
        rareVfxStencil->bone("card") = card;
        rareVfxStencil->updateWorldTransform();
    }
    return pose;
}

void Card::Pose::place(Node* node, Vec2 offset, float restScale) const {
    // With the frame at (10, 20) and scale 0.5, the offset (100, -200) lands on (60, -80).
    node->setPosition(position + Vec2{offset.x * scale.x, offset.y * scale.y});
    node->setScale(restScale * scale.x, restScale * scale.y);
}

void Card::Pose::placeAt(Node* node, Vec2 point) const {
    node->setPosition(point);
    node->setScale(scale.x, scale.y);
}

}  // namespace qm

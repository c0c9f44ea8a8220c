/*
 * Keeps nodes in step with skeleton bones by copying each bone's place, and on request its scale,
 * to the node at every update.
 */
#include "ui/BoneFollowers.h"

#include <algorithm>

#include "ui/UI_Manager.h"

namespace qm {
namespace {
constexpr float kEntranceHeadStart = 0.09f;
constexpr float kOneFrame = 0.017f;
}  // namespace

void BoneFollowers::update() {
    // Dead entries go first, since the loop below uses both pointers unchecked.
    std::erase_if(followers_, [](const Follower& follower) { return !follower.node || !follower.skeleton; });
    for (const auto& [node, skeleton, bone, offset, scale] : followers_) {
        UI_Manager::moveWithAnimation(node, skeleton, bone, offset.x, offset.y);
        if (scale != 0) UI_Manager::scaleWithAnimation(node, skeleton, bone, scale);
    }
}

void BoneFollowers::setVisible(bool visible) {
    for (const Follower& follower : followers_) {
        // A node may have died since the last update, and this pass does not drop entries.
        if (follower.node) follower.node->setVisible(visible);
    }
}

void fadeWithSlot(Node* node, Skeleton* skeleton, const char* slot) {
    // Half alpha gives 127, as the cast cuts 127.5 down.
    node->setOpacity(static_cast<int>(255 * skeleton->slot(slot).a));
}

// An entrance shorter than the head start, as damaged art may have, has begun once it has played whole.
bool hasEntranceBegun(const Skeleton* skeleton) {
    const bool isPlaying = !skeleton->animationOn(0).empty();
    // With an entrance of 0.05 seconds the limit is 0.05, not 0.09, a time that such an animation
    // could never reach.
    return isPlaying && skeleton->timeOn(0) >= std::min(kEntranceHeadStart, skeleton->durationOn(0));
}

void showAfterFirstFrame(Node* node) {
    node->setVisible(false);
    node->runAction(act::sequence({act::delay(kOneFrame), act::show()}));
}

}  // namespace qm

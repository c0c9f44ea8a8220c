// Labels and icons that ride on the bones of animated skeletons. A screen lists them once and updates them each frame.
#pragma once

#include <string>
#include <vector>

#include "engine/Skeleton.h"

namespace qm {

class BoneFollowers {
public:
    // The node shares its skeleton's parent space. With a `scale` other than 0 it also takes the bone's scale times
    // that.
    template <class T>
    T* add(T* node, Skeleton* skeleton, std::string bone, Vec2 offset = {}, float scale = 0) {
        followers_.push_back({node, skeleton, std::move(bone), offset, scale});
        return node;
    }

    // Places every follower, and forgets those whose node or skeleton has died.
    void update();
    void setVisible(bool visible);
    void clear() { followers_.clear(); }

private:
    struct Follower {
        Weak<Node> node;
        Weak<Skeleton> skeleton;
        std::string bone;
        Vec2 offset;
        float scale;
    };
    std::vector<Follower> followers_;
};

// Gives the node the opacity that the slot has now.
void fadeWithSlot(Node* node, Skeleton* skeleton, const char* slot);

// Labels stay hidden until their skeleton's entrance on track 0 has carried the bones away from the set-up pose.
bool hasEntranceBegun(const Skeleton* skeleton);

// Hides a node until the next frame, so that a skeleton appears with the first pose of its animation.
void showAfterFirstFrame(Node* node);

}  // namespace qm

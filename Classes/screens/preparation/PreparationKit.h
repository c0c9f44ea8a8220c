// Small things that the pieces of both preparation steps are made with.
#pragma once

#include "ui/BoneFollowers.h"
#include "ui/LabelStyle.h"

namespace qm {

namespace Sound {
constexpr const char* PickIcon = "sound/UI/Team/ui_click_n_hold_character_icon.m4a";
}

constexpr int kNoIndex = -1;

constexpr Rect boxAround(Vec2 centre, Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

// Keeps a child of a skeleton on one of its bones. The skeleton itself must stay where it is.
template <class T>
T* keepOnBone(BoneFollowers& followers, T* child, Skeleton* skeleton, const std::string& bone, Vec2 offset = {}) {
    child->setPosition(skeleton->bone(bone).worldPosition() + offset);
    return followers.add(child, skeleton, bone, offset - skeleton->position());
}

// `text` is a text or a text id.
template <class Text>
Label* addLabelOnBone(BoneFollowers& followers, Skeleton* skeleton, const char* bone, const Text& text,
                      const LabelStyle& style) {
    return keepOnBone(followers, addLabel(skeleton, text, style), skeleton, bone);
}

// Plays an entrance so that the set-up pose is never seen.
inline void enterWith(Skeleton* skeleton, std::string_view animation = "in") {
    skeleton->play(0, animation);
    showAfterFirstFrame(skeleton);
}

}  // namespace qm

/*
 * Builds and drives small pieces of the battle's stage: name faces, masked portraits, one-shot
 * skeletons, particle bursts and time bars. The functions keep no state of their own; what they
 * change lives in the nodes passed in or in the battle's shared dim sprite.
 */
#include "battle/Staging.h"

#include <algorithm>

#include "battle/Gameplay.h"
#include "core/Settings.h"
#include "ui/ProfilePictures.h"
#include "ui/Sounds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr float kTimeBarLength = 1132;

}  // namespace

std::string hintText(int textId) {
    return "- " + UI_Manager::getAnyText(textId) + " -";
}

Face teamNameFace(const std::string& name, _teamTypes side) {
    // One character outside the letters and digits, even a space, makes a name not plain; an empty
    // name counts as plain.
    const bool isPlainLatin =
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == name.npos;
    return side == TEAM_OPPONENT && isChinese() && !isPlainLatin ? Face{Font::Chinese, 67.2f} : Face{Font::Display, 84};
}

Sprite* createProfilePicture(const std::string& path, float width) {
    Sprite* picture = Sprite::create(path);
    if (!picture->hasImage()) picture->setImage(ProfilePictures::kDefaultPicture);
    // Only the width sets the scale, so the proportions stay: an image 176 wide gets 0.5 for a
    // width of 88. The floor of 1 avoids a division by zero.
    picture->setScale(width / std::max(picture->contentSize().width, 1.0f));
    return picture;
}

ClippingNode* createRoundClip(Sprite* picture, float maskScale) {
    Sprite* mask = Sprite::create("ui_inbox/png/inbox-user-mask.png");
    mask->setScale(maskScale);
    ClippingNode* clip = ClippingNode::create(mask);
    clip->setAlphaThreshold(0);
    clip->addChild(picture);
    return clip;
}

void showSkillDim() {
    Sprite* dim = battle().dimSkillSprite;
    dim->stopAllActions();
    dim->setOpacity(255);
    dim->setVisible(true);
}

float flash(Skeleton* skeleton, std::string_view animation) {
    skeleton->setToSetupPose();
    skeleton->setVisible(true);
    const float length = skeleton->play(0, animation);
    skeleton->after(length, [skeleton] { skeleton->setVisible(false); });
    return length;
}

Particles* addBurst(Node* parent, std::string_view plistPath, int z) {
    Particles* burst = parent->add(Particles::create(plistPath), z);
    burst->setFollow(Particles::Follow::Parent);
    burst->setRemovesItselfWhenDone(true);
    return burst;
}

void rideOn(Node* child, Skeleton* skeleton, std::string_view bone, float scale) {
    // The pose is copied once, so a child that has to follow a moving bone needs a new call for
    // each change.
    const Bone& pose = skeleton->bone(bone);
    child->setPosition(pose.worldPosition());
    child->setScale(pose.worldScaleX * scale, pose.worldScaleY * scale);
}

void runTimeBar(Node* position, float seconds) {
    // The reset also stops a run that is still going, which would otherwise compete with the new
    // one for the position.
    resetTimeBar(position);
    position->runAction(act::moveTo(seconds, {-kTimeBarLength, 0}));
}

void resetTimeBar(Node* position) {
    position->stopAllActions();
    position->setX(0);
}

}  // namespace qm

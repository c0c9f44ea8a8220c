// Small stage effects that the battle's banners, intro and scoreboard share.
#pragma once

#include <string>
#include <string_view>

#include "battle/BattleTypes.h"
#include "engine/Particles.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "ui/LabelStyle.h"

namespace qm {

// A server text between dashes, as the battle shows its hints.
std::string hintText(int textId);

// The display font, unless an opponent's name may be Chinese.
Face teamNameFace(const std::string& name, _teamTypes side);

// A picture that cannot be read is the default one.
Sprite* createProfilePicture(const std::string& path, float width);
// Holds the picture in a round mask, centred on the clip's position.
ClippingNode* createRoundClip(Sprite* picture, float maskScale);

// Dims the board at once, also while the dim of a magic card's effect is still fading away.
void showSkillDim();

// Shows a skeleton for one run of an animation and returns its length.
float flash(Skeleton* skeleton, std::string_view animation);

// Particles that move with `parent` and go away when they are spent.
Particles* addBurst(Node* parent, std::string_view plistPath, int z = 0);

// Gives a child of the skeleton a bone's place and scale.
void rideOn(Node* child, Skeleton* skeleton, std::string_view bone, float scale = 1);

// Empties a time bar, by its position node, in the given time.
void runTimeBar(Node* position, float seconds);
void resetTimeBar(Node* position);

}  // namespace qm

// The end credits. The story's characters take a bow under the list of names, and fall at a tap; the dragon takes
// seven.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/MenuScreen.h"

namespace qm {

class Credit : public MenuScreen {
public:
    static Credit* create();
    bool init();

    void onEnter() override;
    void update(float dt) override;

    // The credits unlock nothing: their unlock pop-up has nothing to show or hide.
    void showUnlockPopUp() {}
    void hideUnlockPopUp() {}

private:
    void buildNpcs();
    void addNpc(const std::string& skin, std::string bone);
    void updatePosition();
    void onCoverEnded();
    void outAnimation();

    bool takesTaps() const;
    void onTouchEnded(Vec2 point);
    void tapNpc(int index);
    void kill(int index);
    void showDeath(int index);

    // By NPC index: 1 a man, 0 a woman, any other a beast. The last one serves those beyond.
    static constexpr std::array deathSoundKinds{-1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 2, 2, 2, 2, 1};

    bool canTap = false;
    int dragonIndex = -1;
    int dragonHitCount = 0;
    Ref<Skeleton> coverSkeleton;
    Ref<Skeleton> nameListSkeleton;
    Ref<Skeleton> npcTemplateSkeleton;
    Ref<Skeleton> npcPositionSkeleton;
    Ref<Skeleton> tapSkeleton;
    // By NPC index.
    std::vector<Ref<Skeleton>> npcs;
    std::vector<std::string> npcBones;  // Where each stands; none for the hidden first one.
    std::vector<bool> deadFlags;
};

}  // namespace qm

// The show before a battle: both sides' pictures, names and heroes, and their health counting up. It removes itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Particles.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

namespace qm {

class Character;
class Gameplay;
class Team;

class VersusIntro : public Node {
public:
    static VersusIntro* create(const Gameplay& scene, std::function<void()> afterwards);
    VersusIntro(const Gameplay& scene, std::function<void()> afterwards);

    void update(float dt) override;

    // The names of one side's bones and slots.
    struct Layout;

private:
    struct Side {
        const Layout* layout;
        int maxHp;
        Ref<ClippingNode> pictureClip;
        Ref<Label> nameLabel;
        Ref<Label> hpLabel;
        Ref<Label> hpTitleLabel;  // The counting number.
        int hp = 0;
        int hpStep = 0;
    };
    struct Icon {
        Ref<Skeleton> skeleton;
        std::string bone;
    };

    void addSide(const Layout& layout, Team& team, const std::string& picturePath);
    void addIcons(const Layout& layout, Team& team);
    void addIcon(const Character& character, const std::string& slot, float appearsAt);
    void onEvent(const std::string& event);
    void startHpCount();
    void play(std::function<void()> afterwards);

    void uiVsPlayerDetailsUpdate();
    void uiVsHPUpdate();

    Ref<Skeleton> vsAnim;
    std::vector<Side> sides;
    std::vector<Icon> vsCharacterIcons;
    Weak<Particles> vsParticles;  // Ends by itself.
};

}  // namespace qm

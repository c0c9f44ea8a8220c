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
    // One side's fields, seen together.
    struct Side {
        const Layout& layout;
        int& maxHp;
        Ref<Sprite>& pictureSprite;
        Ref<ClippingNode>& pictureClip;
        Ref<Label>& nameLabel;
        Ref<Label>& hpLabel;       // The caption.
        Ref<Label>& hpTitleLabel;  // The counting number.
        int& hpStep;
        int& hp;
    };
    struct Icon {
        Ref<Skeleton> skeleton;
        std::string bone;
    };

    Side player();
    Side enemy();
    void addSide(Side side, Team& team, const std::string& picturePath);
    void addIcons(const Layout& layout, Team& team);
    void addIcon(const Character& character, const std::string& slot, float appearsAt);
    void onEvent(const std::string& event);
    void startHpCount();
    void play(std::function<void()> afterwards);

    void uiVsPlayerDetailsUpdate();
    void uiVsHPUpdate();

    Ref<Skeleton> vsAnim;
    Ref<Sprite> playerPictureSprite;
    Ref<Sprite> enemyPictureSprite;
    Ref<ClippingNode> playerPictureClip;
    Ref<ClippingNode> enemyPictureClip;
    Ref<Label> playerNameLabel;
    Ref<Label> enemyNameLabel;
    Ref<Label> playerHpLabel;
    Ref<Label> playerHpTitleLabel;
    Ref<Label> enemyHpLabel;
    Ref<Label> enemyHpTitleLabel;
    float vsHpCountTime = 0;
    int playerHpStep = 0;
    int enemyHpStep = 0;
    int playerMaxHp = 0;
    int enemyMaxHp = 0;
    int playerHp = 0;  // Counted so far.
    int enemyHp = 0;
    std::vector<Icon> vsCharacterIcons;
    Weak<Particles> vsParticles;  // Ends by itself.
};

}  // namespace qm

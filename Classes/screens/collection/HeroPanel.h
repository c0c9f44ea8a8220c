// The details of one hero: picture, name, level, hit points, class and four skills. The labels ride on the bones of
// the screen's board, of the skill panel and of the class emblem.
#pragma once

#include <array>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "screens/collection/HeroSheet.h"
#include "ui/BoneFollowers.h"

namespace qm {

class HeroPanel {
public:
    // Offsets are from the middle of the window.
    struct Looks {
        Vec2 skillPanelOffset;
        int skillPanelZ;
        Vec2 emblemOffset;
        int emblemZ;
        int portraitZ;
        float nameDrop;
        float descriptionLineHeight;
    };

    // The panel is blank until it is given a hero.
    void build(Node* screen, Skeleton* board, const Looks& looks);
    void update();
    void playIn();
    void playOut();

    void showFigure(const HeroSheet& hero);     // Picture, name, level and hit points.
    void showAbilities(const HeroSheet& hero);  // Class and skills.
    void hideAbilities() { setAbilitiesVisible(false); }
    void hideFigure();

    Ref<Sprite> portrait;
    Ref<Skeleton> skillPanel;

private:
    struct SkillRow {
        Ref<Label> name;
        Ref<Label> description;
    };

    void placeSkillRow(int index);
    void setAbilitiesVisible(bool visible);

    Ref<Skeleton> board_;
    Ref<Skeleton> emblem;
    Ref<Label> nameLabel;
    Ref<Label> levelLabel;
    Ref<Label> hitPointsLabel;
    Ref<Label> classLabel;
    std::array<SkillRow, HeroSheet::kSkills> skillRows;
    BoneFollowers followers;
    float nameDrop = 0;
    bool chinese = false;
};

}  // namespace qm

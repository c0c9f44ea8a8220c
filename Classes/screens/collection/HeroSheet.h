// One hero at one level, as the team editor and the catalogue list and describe it.
#pragma once

#include <array>
#include <string>

#include "core/JsonView.h"

namespace qm {

struct HeroSheet {
    static constexpr int kSkills = 4;

    struct Skill {
        int nameId = 0;
        int descriptionId = 0;
        int value = 0;  // At level 1.
    };

    // `entry` is one of the hero data's.
    static HeroSheet read(JsonView entry, int level, int hitPoints);

    std::string colorWord() const;
    std::string heroIconPath() const;  // The picture of the list, the details and the drag.
    std::string className(int language) const;
    std::string skillDescription(int index) const;

    int id = 0;
    int stars = 0;
    int attributeType = 0;
    int classType = 0;
    int level = 0;
    int hitPoints = 0;
    std::array<Skill, kSkills> skills;
};

}  // namespace qm

/*
 * Turns one record of the hero data into plain numbers, and derives the texts and picture path
 * from them on demand. Nothing derived is stored, so a changed level shows in the next
 * skillDescription, while hitPoints stays what the caller of read passed in.
 */
#include "screens/collection/HeroSheet.h"

#include <algorithm>

#include "battle/BattleTypes.h"
#include "core/Placeholders.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kMostStars = 5;
constexpr int kLeastGrowingValue = 5;  // Smaller values count turns or targets, which a level does not raise.

}  // namespace

HeroSheet HeroSheet::read(JsonView entry, int level, int hitPoints) {
    HeroSheet hero{.id = entry["heroID"].asInt(),
                   .stars = std::clamp(entry["star"].asInt(), 0, kMostStars),
                   .attributeType = entry["attributeType"].asInt(),
                   .classType = entry["classType"].asInt(),
                   .level = level,
                   .hitPoints = hitPoints};
    for (int index = 0; index < kSkills; ++index) {
        // The data counts skills from 1 and the array from 0: skill_1 fills skills[0].
        const JsonView skill = entry["skill_" + std::to_string(index + 1)];
        hero.skills[index] = {skill["nameID"].asInt(), skill["skillID"].asInt(), skill["value"].asInt()};
    }
    return hero;
}

std::string HeroSheet::heroIconPath() const {
    return UI_Manager::getHeroIcon(id);
}

std::string HeroSheet::colorWord() const {
    if (attributeType == ATTRIBUTE_RED) return "red";
    // Every attribute but red and green gives blue, unknown values included.
    return attributeType == ATTRIBUTE_GREEN ? "green" : "blue";
}

std::string HeroSheet::className(int language) const {
    // A class outside the known range is named as CLASS_MIXED, which keeps the text id below
    // within the class names.
    const int known = classType >= CLASS_WARRIOR && classType < CLASS_MIXED ? classType : int{CLASS_MIXED};
    return UI_Manager::getHeroClassName(TextId::FirstClassName + known - CLASS_WARRIOR, language);
}

std::string HeroSheet::skillDescription(int index) const {
    const Skill& skill = skills[index];
    // At level 4 a value of 10 becomes 13, while a value of 3 stays 3.
    const int value = skill.value < kLeastGrowingValue ? skill.value : skill.value + level - 1;
    return fillPlaceholders(UI_Manager::getHeroSkillDesTextByID(skill.descriptionId), {value});
}

}  // namespace qm

#include "screens/social/RankingType.h"

#include "ui/UI_Manager.h"

namespace qm {
namespace {
constexpr RankingType kTypes[] = {
    {"Damage", "most_damage", 91309, "weeklyDamage"}, {"Heal", "most_recover", 91308, "weeklyHeal"},
    {"Kill", "most_kill", 91307, "weeklyKill"},       {"Win", "most_win", 91306, "weeklyWin"},
    {"Score", nullptr, 91310, "weeklyScore"},
};
}  // namespace

RankingType RankingType::named(std::string_view sortBy) {
    for (const RankingType& type : kTypes) {
        if (type.sortBy == sortBy) return type;
    }
    return {};
}

std::string RankingType::caption() const {
    return captionText ? UI_Manager::getTextByID(captionText) : "";
}

std::string RankingType::valueOf(JsonView entry) const {
    return valueField ? std::to_string(entry[valueField].asInt()) : "";
}

}  // namespace qm

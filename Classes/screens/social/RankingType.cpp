/*
 * Finds what a ranking shows in a fixed table, by the server's name for it, and turns that into
 * caption and value texts.
 */
#include "screens/social/RankingType.h"

#include "ui/UI_Manager.h"

namespace qm {
namespace {
constexpr RankingType kTypes[] = {
    {"Damage", "most_damage", "most_damage_tc", 91309, "weeklyDamage"},
    {"Heal", "most_recover", "most_recover_tc", 91308, "weeklyHeal"},
    {"Kill", "most_kill", "most_kill_tc", 91307, "weeklyKill"},
    {"Win", "most_win", "most_win_tc", 91306, "weeklyWin"},
    {"Score", nullptr, nullptr, 91310, "weeklyScore"},
};
}  // namespace

RankingType RankingType::named(std::string_view sortBy) {
    for (const RankingType& type : kTypes) {
        if (type.sortBy == sortBy) return type;
    }
    // With captionText 0 and valueField null, caption() and valueOf() return empty text without
    // looking anything up.
    return {};
}

std::string RankingType::caption() const {
    return captionText ? UI_Manager::getTextByID(captionText) : "";
}

std::string RankingType::valueOf(JsonView entry) const {
    return valueField ? std::to_string(entry[valueField].asInt()) : "";
}

}  // namespace qm

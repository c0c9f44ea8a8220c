/*
 * Gives each place of each team its own numbered setting, and reads and writes hero ids there.
 */
#include "core/StoredTeams.h"

#include "core/Placeholders.h"
#include "core/Settings.h"

namespace qm::StoredTeams {
namespace {

constexpr int kDefaultTeam[kPlaces] = {6, 5, 1, 4, 26};

std::string keyOf(int team, int place) {
    // Team 1, place 2 is "char8". Place 5 of team 0 would land on "char6", which is team 1's
    // first.
    return fillPlaceholders("char%d", {team * kPlaces + place + 1});
}

}  // namespace

int heroAt(int team, int place) {
    return Settings::getInt(keyOf(team, place));
}

void setHeroAt(int team, int place, int heroId) {
    Settings::setInt(keyOf(team, place), heroId);
}

void storeDefaults() {
    for (int team = 0; team < kTeams; ++team) {
        for (int place = 0; place < kPlaces; ++place) setHeroAt(team, place, kDefaultTeam[place]);
    }
}

}  // namespace qm::StoredTeams

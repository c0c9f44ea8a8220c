// The player's three teams of five in the settings store, as "char1" to "char15". Teams and places count from 0.
#pragma once

namespace qm::StoredTeams {

constexpr int kTeams = 3;
constexpr int kPlaces = 5;

int heroAt(int team, int place);
void setHeroAt(int team, int place, int heroId);

// Gives every team the heroes that a new account starts with.
void storeDefaults();

}  // namespace qm::StoredTeams

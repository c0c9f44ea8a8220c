// The players who keep a lone player company: as friends, helpers, opponents and names in the ranking.
#pragma once

#include "server/rules/Catalogue.h"

namespace server {

// Always the same player for the same id; the higher the id (1 to `count`), the stronger.
Player makeUpPlayer(const Catalogue& catalogue, int id, int count, const std::string& name);

// What the player has done in that week by now. It grows as the week goes on.
Tally madeUpTally(const Player& player, int week, Time now);

}  // namespace server

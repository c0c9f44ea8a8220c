// One visit to every screen, with a whole duel, its chests and a pack of cards on the way.
#pragma once

#include "drive/Session.h"

namespace qm::bench {

// Takes a seasoned player from any screen to the language screen, which always has the same nodes.
// The observer is given the changes of screen that the tour asks for itself.
void makeTour(drive::Session& session, drive::Session::Observer& observer);

}  // namespace qm::bench

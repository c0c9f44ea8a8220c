// A player who touches the screen at random.
#pragma once

namespace qm::drive {

class Session;

void monkey(Session& session, double seconds);

}  // namespace qm::drive

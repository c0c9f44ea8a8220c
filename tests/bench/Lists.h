// How the time to build the friend list and the inbox grows with their length.
#pragma once

#include "drive/Session.h"

namespace qm::bench {

// A list of 1,000 over one of 100, for the worse of the two. The player must have friends and mails to copy.
double listRatio(drive::Session& session);

}  // namespace qm::bench

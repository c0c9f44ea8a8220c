// How the times to build, to show and to leave the friend list and the inbox grow with their length.
#pragma once

#include "drive/Session.h"

namespace qm::bench {

// A list of 1,000 over one of 100, for the worse of the two lists.
struct Ratios {
    double building = 0;
    double showing = 0;  // A frame.
    double leaving = 0;
};

// The player must have friends and mails to copy.
Ratios listRatios(drive::Session& session);

}  // namespace qm::bench

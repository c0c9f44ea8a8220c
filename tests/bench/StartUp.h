// Times the real launcher, beside this program, from before its process exists until it has shown its first frame.
#pragma once

namespace qm::bench {

// The median of several first starts, each on an empty data folder.
double startMilliseconds();

}  // namespace qm::bench

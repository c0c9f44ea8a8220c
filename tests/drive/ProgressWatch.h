// Tells a screen that moves on from one that only blinks: only a sight that is new counts, so that a button which
// blinks at every futile touch is no progress. A sight is the screen's state, its visible texts and skeletons.
#pragma once

#include <string>
#include <unordered_set>

namespace qm::drive {

class ProgressWatch {
public:
    ProgressWatch(double now, double longestStandstill) : lastProgress_(now), longestStandstill_(longestStandstill) {}

    // True while something new has been seen within the standstill.
    bool check(double now, const std::string& state = {});
    double standstill(double now) const { return now - lastProgress_; }

private:
    double lastProgress_;
    double longestStandstill_;
    std::unordered_set<std::string> seen_;
};

}  // namespace qm::drive

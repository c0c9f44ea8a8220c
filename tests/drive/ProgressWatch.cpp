#include "drive/ProgressWatch.h"

#include <set>

#include "drive/Sight.h"

namespace qm::drive {

bool ProgressWatch::check(double now, const std::string& state) {
    std::string sight = screenClass() + '\n' + state;
    for (const std::string& text : visibleTexts()) sight += '\n' + text;
    std::set<std::string_view> skeletons;
    for (const Skeleton* skeleton : visible<Skeleton>()) skeletons.insert(skeleton->path());
    for (const std::string_view path : skeletons) sight.append("\n").append(path);

    if (seen_.insert(std::move(sight)).second) lastProgress_ = now;
    return now - lastProgress_ < longestStandstill_;
}

}  // namespace qm::drive

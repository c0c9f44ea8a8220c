// The village's three times of day, with the backdrop and the ambience that each brings to the screens.
#pragma once

#include <optional>
#include <string_view>

namespace qm {

enum class TimeOfDay { Day, Sunset, Night };

TimeOfDay timeOfDayAt(int hour);
TimeOfDay timeOfDayNow();
TimeOfDay timeOfDayAfter(TimeOfDay time);
// Empty for a picture that is none of the three backdrops.
std::optional<TimeOfDay> timeOfDayShownBy(std::string_view backdrop);

const char* backdropOf(TimeOfDay time);
const char* ambienceOf(TimeOfDay time);

}  // namespace qm

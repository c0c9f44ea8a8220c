/*
 * Maps the local hour to a time of day, and each time of day to its pictures and sounds through
 * one table.
 */
#include "ui/TimeOfDay.h"

#include "engine/Clock.h"

namespace qm {
namespace {

// Indexed by the enum's value, so the rows must keep the order Day, Sunset, Night.
constexpr struct {
    const char* backdrop;
    const char* ambience;
} kTimes[] = {
    {"ui_home/png/background_day.png", "UI/amb_morning.m4a"},
    {"ui_home/png/background_sunset.png", "UI/amb_dawn.m4a"},
    {"ui_home/png/background_dark.png", "UI/amb_night.m4a"},
};

}  // namespace

// Both ends count: 6 and 16 are Day, 17 and 18 Sunset, while 5 and 19 are Night.
TimeOfDay timeOfDayAt(int hour) {
    if (hour >= 6 && hour <= 16) return TimeOfDay::Day;
    return hour == 17 || hour == 18 ? TimeOfDay::Sunset : TimeOfDay::Night;
}

TimeOfDay timeOfDayNow() {
    return timeOfDayAt(Clock::localTime().hour);
}

// Wraps around: Night is 2, and (2 + 1) % 3 = 0 is Day.
TimeOfDay timeOfDayAfter(TimeOfDay time) {
    return static_cast<TimeOfDay>((static_cast<int>(time) + 1) % std::ssize(kTimes));
}

std::optional<TimeOfDay> timeOfDayShownBy(std::string_view backdrop) {
    for (const TimeOfDay time : {TimeOfDay::Day, TimeOfDay::Sunset, TimeOfDay::Night}) {
        if (backdrop == backdropOf(time)) return time;
    }
    return std::nullopt;
}

const char* backdropOf(TimeOfDay time) {
    return kTimes[static_cast<int>(time)].backdrop;
}

const char* ambienceOf(TimeOfDay time) {
    return kTimes[static_cast<int>(time)].ambience;
}

}  // namespace qm

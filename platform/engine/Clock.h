// The one clock. It is the system's until a host makes it virtual, and then moves only when told.
#pragma once

#include <cstdint>

namespace qm::Clock {

struct LocalTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

std::int64_t epochSeconds();
std::int64_t epochMilliseconds();
LocalTime localTime();  // UTC on the virtual clock.

// For intervals: never runs backwards, whatever happens to the date.
std::int64_t steadyMilliseconds();

void useVirtual(std::int64_t epochSeconds);
void advance(double seconds);
void setVirtualDate(std::int64_t epochSeconds);  // Leaves the steady clock alone.

}  // namespace qm::Clock

// Days and weeks as the server counts them: in UTC, with weeks from Monday.
#pragma once

#include <cstdint>

namespace server {

using Time = std::int64_t;  // seconds since the epoch

inline constexpr Time kMinute = 60;
inline constexpr Time kDay = 24 * 60 * kMinute;
inline constexpr Time kWeek = 7 * kDay;
inline constexpr Time kEpochAfterMonday = 3 * kDay;

constexpr int dayOf(Time time) {
    return static_cast<int>(time / kDay);
}

constexpr int weekOf(Time time) {
    return static_cast<int>((time + kEpochAfterMonday) / kWeek);
}

constexpr Time startOfWeek(int week) {
    return week * kWeek - kEpochAfterMonday;
}

}  // namespace server

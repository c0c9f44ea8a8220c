/*
 * Serves the date and interval time from the system's clocks or, once useVirtual() has been
 * called, from two atomic microsecond counters. advance() moves both counters together, while
 * setVirtualDate() moves only the date. Nothing here switches back to the system's clocks.
 */
#include "engine/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace qm::Clock {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerMilli = 1'000;
// A device has been on for a while when a game starts, so a time stamp of 0 is always long ago.
constexpr std::int64_t kVirtualUptime = 3600 * kMicrosPerSecond;

// Other threads read the clock too.
std::atomic<bool> isVirtual = false;
std::atomic<std::int64_t> virtualDate = 0;
std::atomic<std::int64_t> virtualSteady = 0;

template <class SystemClock>
std::int64_t millisecondsOf() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SystemClock::now().time_since_epoch()).count();
}

}  // namespace

std::int64_t epochSeconds() {
    return epochMilliseconds() / 1000;
}

std::int64_t epochMilliseconds() {
    return isVirtual ? virtualDate / kMicrosPerMilli : millisecondsOf<std::chrono::system_clock>();
}

LocalTime localTime() {
    const std::time_t now = epochSeconds();
    std::tm parts{};
    (isVirtual ? gmtime_r : localtime_r)(&now, &parts);
    return {parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::int64_t steadyMilliseconds() {
    return isVirtual ? virtualSteady / kMicrosPerMilli : millisecondsOf<std::chrono::steady_clock>();
}

void useVirtual(std::int64_t epochSeconds) {
    setVirtualDate(epochSeconds);
    // On a second call exchange() gives true, so only the date moves and intervals already being
    // timed stay valid.
    if (!isVirtual.exchange(true)) virtualSteady = kVirtualUptime;
}

void advance(double seconds) {
    // Counting in microseconds keeps the rounding small: a frame of 1/60 s adds 16,667. In whole
    // milliseconds it would add 17, and sixty frames would make 1.02 s.
    const std::int64_t micros = std::llround(seconds * kMicrosPerSecond);
    virtualDate += micros;
    virtualSteady += micros;
}

void setVirtualDate(std::int64_t epochSeconds) {
    virtualDate = epochSeconds * kMicrosPerSecond;
}

}  // namespace qm::Clock

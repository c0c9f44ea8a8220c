/*
 * Takes the benchmark's readings from the system's clocks and from /proc/self/status, and ranks
 * samples by sorting them. A reading that the system does not offer is thrown as a failure.
 */
#include "bench/Measure.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <string>

#include "drive/Failure.h"

namespace qm::bench {
namespace {

double millisecondsOn(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

double statusInMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The kernel writes a number and "kB": stod skips the blanks before the number and stops
        // at the unit, so 204800 kB gives 200.
        if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
    }
    throw drive::Failure("the system does not report " + field);
}

}  // namespace

Duration timeOf(const std::function<void()>& work) {
    const double threadStart = millisecondsOn(CLOCK_THREAD_CPUTIME_ID);
    const double wallStart = millisecondsOn(CLOCK_MONOTONIC);
    work();
    // Braced values are evaluated left to right, so the wall clock is read first here and last
    // before the work, which keeps the other clock's reads out of it.
    return {millisecondsOn(CLOCK_MONOTONIC) - wallStart, millisecondsOn(CLOCK_THREAD_CPUTIME_ID) - threadStart};
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    // Of five values, a share of 0.5 takes the third, as 2.5 rounds up. The lower bound of 1 keeps
    // a share of 0 on the first value.
    return values[static_cast<std::size_t>(std::max(1.0, std::ceil(share * values.size()))) - 1];
}

Duration percentile(const std::vector<Duration>& values, double share) {
    std::vector<double> wall, thread;
    for (const Duration& value : values) {
        wall.push_back(value.wall);
        thread.push_back(value.thread);
    }
    return {percentile(std::move(wall), share), percentile(std::move(thread), share)};
}

double residentMegabytes() {
    return statusInMegabytes("VmRSS:");
}

double peakMegabytes() {
    return statusInMegabytes("VmHWM:");
}

}  // namespace qm::bench

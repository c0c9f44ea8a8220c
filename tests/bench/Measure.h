// The benchmark's instruments: a stopwatch, percentiles and the process's memory.
#pragma once

#include <functional>
#include <vector>

namespace qm::bench {

// In milliseconds. The figures go by the wall clock; the thread's own time shows how much of that was waiting.
struct Duration {
    double wall = 0;
    double thread = 0;

    Duration operator+(Duration other) const { return {wall + other.wall, thread + other.thread}; }
    Duration& operator+=(Duration other) { return *this = *this + other; }
};

Duration timeOf(const std::function<void()>& work);

// The least value that this share of them does not exceed; 0 when there are none.
double percentile(std::vector<double> values, double share);
Duration percentile(const std::vector<Duration>& values, double share);

// Everything resident counts: the JVM, the server, the rasteriser's textures and the libraries' code.
double residentMegabytes();
double peakMegabytes();

}  // namespace qm::bench

/*
 * Keeps one shared 64-bit Mersenne Twister, seeded from the system's random device until seed()
 * restarts it, and derives every other value from next().
 */
#include "engine/Random.h"

#include <random>

namespace qm::Random {
namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 instance{std::random_device{}()};
    return instance;
}

}  // namespace

void seed(std::uint64_t seed) {
    generator().seed(seed);
}

std::uint32_t next() {
    return static_cast<std::uint32_t>(generator()());
}

int below(int bound) {
    return bound > 0 ? static_cast<int>(next() % bound) : 0;
}

float between(float low, float high) {
    constexpr double kValues = 4294967296.0;
    // Half of 2^32 gives 0.5, midway between the bounds.
    return low + (high - low) * static_cast<float>(next() / kValues);
}

}  // namespace qm::Random

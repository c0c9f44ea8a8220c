// The one random source. A seed makes a run repeat exactly.
#pragma once

#include <cstdint>

namespace qm::Random {

void seed(std::uint64_t seed);

std::uint32_t next();
int below(int bound);  // next() modulo bound; 0 when the bound is not positive.
float between(float low, float high);

}  // namespace qm::Random

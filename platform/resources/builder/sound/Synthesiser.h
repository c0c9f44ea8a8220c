// Makes the samples of a "sound" or "music" statement.
#pragma once

#include "language/Statement.h"

namespace art {

constexpr int kSampleRate = 24000;
// The encoder pads a file to whole frames of this many samples.
constexpr int kFrameSamples = 1024;

using Samples = std::vector<float>;

// Takes the statement's options and flags from `arguments`, and leaves its paths.
Samples synthesise(const Statement& statement, Arguments& arguments);

void saveM4a(const Samples& samples, const std::string& file);

}  // namespace art

#pragma once

#include <cstdint>

namespace kel::base::system {

// One process-wide pseudo-random generator, safe to call from any thread.
// It starts from a non-deterministic seed; tests fix it with seedRandom.

// b when a is not below b; otherwise a value drawn uniformly from [a, b],
// both ends included.
double randomInRange(double a, double b);

// Restarts the generator from a fixed seed, so that the draws that follow
// repeat from run to run.
void seedRandom(std::uint64_t seed);

}  // namespace kel::base::system

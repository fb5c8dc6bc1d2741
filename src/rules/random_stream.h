// The game's random generator as a value: the linear congruential one of the DOS compilers, in
// fixed-width arithmetic, so that a seed gives the same numbers on every host and compiler.
#pragma once
#include <cstdint>

struct RandomStream {
  uint32_t seed = 0;

  // Uniform in 0 .. range - 1 (0 for range 0): the seed steps first, and its high bits scale.
  uint32_t Next(uint32_t range) {
    seed = seed * 134775813u + 1u;
    return static_cast<uint32_t>((static_cast<uint64_t>(seed) * range) >> 32);
  }
};

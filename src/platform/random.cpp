// The random generator: the classic linear congruential one of the DOS compilers, in fixed-width
// arithmetic so that every host gives the same sequence for a seed.
#include <sys/time.h>

#include "platform/dos.h"
#include "platform/machine_state.h"

uint32_t RandSeed = 0;

void ResetRandom() { RandSeed = 0; }

void Randomize() {
  const MachineOptions& options = RunningOptions();
  if (options.seed) {
    RandSeed = *options.seed;
  } else if (options.headless) {
    RandSeed = 0;  // headless runs stay the same from run to run
  } else {
    timeval tv {};
    ::gettimeofday(&tv, nullptr);
    RandSeed = static_cast<uint32_t>(tv.tv_sec) * 100u + static_cast<uint32_t>(tv.tv_usec / 10000);
  }
}

uint32_t Random(uint32_t range) {
  RandSeed = RandSeed * 134775813u + 1u;
  return static_cast<uint32_t>((static_cast<uint64_t>(RandSeed) * range) >> 32);
}

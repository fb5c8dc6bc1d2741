// The machine's random generator: its seed, from the time of day or --seed, stepped by the game's
// own generator, so that every host gives the same sequence for a seed.
#include <sys/time.h>

#include "platform/dos.h"
#include "platform/machine_state.h"
#include "rules/random_stream.h"

namespace {

uint32_t RandSeed = 0;

}  // namespace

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
  RandomStream stream{RandSeed};
  const uint32_t number = stream.Next(range);
  RandSeed = stream.seed;
  return number;
}

uint32_t RandomSeed() { return RandSeed; }

void SeedRandom(uint32_t seed) { RandSeed = seed; }

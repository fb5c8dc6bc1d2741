// The machine's random generator: its seed, from the time of day or --seed, stepped by the game's
// own generator, so that every host gives the same sequence for a seed.
#include <sys/time.h>

#include "platform/dos.h"
#include "platform/machine_state.h"

void Randomize() {
  Machine& machine = CurrentMachine();
  const MachineOptions& options = machine.options;
  if (options.seed) {
    machine.random.seed = *options.seed;
  } else if (options.headless) {
    machine.random.seed = 0;  // headless runs stay the same from run to run
  } else {
    timeval tv {};
    ::gettimeofday(&tv, nullptr);
    machine.random.seed =
        static_cast<uint32_t>(tv.tv_sec) * 100u + static_cast<uint32_t>(tv.tv_usec / 10000);
  }
}

uint32_t Random(uint32_t range) { return CurrentMachine().random.Next(range); }

uint32_t RandomSeed() { return CurrentMachine().random.seed; }

void SeedRandom(uint32_t seed) { CurrentMachine().random.seed = seed; }

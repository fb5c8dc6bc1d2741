// The machine a thread's services reach, and a machine made fresh from its options.
#include "platform/machine_state.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Stays at namespace scope: the services the program calls take no handle, as a PC program calls
// its machine's interrupts, so each reaches the machine its thread runs through this. Set by the
// run for its main line and by each tick for the thread it is delivered on.
thread_local Machine* RunningMachine = nullptr;

}  // namespace

Machine::Machine(const MachineOptions& machineOptions) : options(machineOptions) {
  graphDrivers.adapter = options.display;
  timer.vector = MachineTimerHandler(*this);
  mouse.loaded = options.mouse;
  heap.limit = options.heapLimit;
}

// The back end, with the threads it ticks and sounds on, goes before the state they reach.
Machine::~Machine() { backend.reset(); }

Machine& CurrentMachine() {
  if (RunningMachine == nullptr) {
    std::fputs("talmero: a machine service was called with no machine running\n", stderr);
    std::abort();
  }
  return *RunningMachine;
}

Machine* CurrentMachineIfAny() { return RunningMachine; }

MachineScope::MachineScope(Machine& machine) : before_(RunningMachine) { RunningMachine = &machine; }

MachineScope::~MachineScope() { RunningMachine = before_; }

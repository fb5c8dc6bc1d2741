// A machine of the test's own for the length of its scope: the services a test calls outside any
// run (a board dealt, a file opened, a screen drawn on) reach it as a run's reach its machine.
#pragma once
#include "platform/machine.h"
#include "platform/machine_state.h"

class TestMachine {
 public:
  explicit TestMachine(const MachineOptions& options = {}) : machine_(options), scope_(machine_) {}

  Machine& operator*() { return machine_; }
  Machine* operator->() { return &machine_; }

 private:
  Machine machine_;
  MachineScope scope_;
};

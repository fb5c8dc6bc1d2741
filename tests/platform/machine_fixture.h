// Helpers for the machine layer's tests: a scratch directory of the test's own, headless runs
// whose standard error is kept for the test to read, and runs on a machine the test keeps.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/script.h"
#include "support/test_directory.h"
#include "support/test_machine.h"

// A scratch directory the tests name to the DOS services; the current directory stays as it is.
class ScratchDirectory : public TestDirectory {
 public:
  ScratchDirectory() : TestDirectory("machine", Current::Kept) {}
};

struct RunResult {
  int exitCode;
  std::string errors;  // what the run wrote to standard error
};

inline RunResult RunHeadlessCapturing(const std::string& script, const ProgramEntry& program,
                                      MachineOptions options = {}) {
  ::testing::internal::CaptureStderr();
  int exitCode = RunHeadless(script, program, options);
  return {exitCode, ::testing::internal::GetCapturedStderr()};
}

// A headless machine that outlives its run, so that the test can look at what the run left on
// it: the timer's vector, the screen. Screenshots go to the current directory.
struct KeptMachine {
  explicit KeptMachine(const std::string& script, const MachineOptions& options = {})
      : machine(options) {
    ScriptReader whole(ScriptTextInput(script));
    std::string error;
    EXPECT_TRUE(CheckScript(whole, error)) << error;
    machine.backend = CreateHeadlessBackend(machine, ScriptReader(ScriptTextInput(script)), "");
  }
  int Run(const ProgramEntry& program) { return RunProgramOn(machine, program); }
  RunResult RunCapturing(const ProgramEntry& program) {
    ::testing::internal::CaptureStderr();
    int exitCode = Run(program);
    return {exitCode, ::testing::internal::GetCapturedStderr()};
  }
  bool TimerGivenBack() { return machine.timer.vector == MachineTimerHandler(machine); }

  Machine machine;
};

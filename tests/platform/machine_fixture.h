// Helpers for the machine layer's tests: a scratch directory of the test's own, and headless runs
// whose standard error is kept for the test to read.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "support/test_directory.h"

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

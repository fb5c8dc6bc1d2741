// Helpers for the machine layer's tests: a scratch directory of the test's own, and headless runs
// whose standard error is kept for the test to read.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/machine.h"

class ScratchDirectory {
 public:
  ScratchDirectory() {
    path_ = std::filesystem::temp_directory_path() /
            ("talmero_machine_" + std::to_string(std::random_device{}()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // The directory as the DOS services take it, ending in the separator.
  std::string Dir() const { return path_.string() + "/"; }
  std::string In(const std::string& name) const { return (path_ / name).string(); }

  void Write(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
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

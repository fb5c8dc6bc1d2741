// A temporary directory of each test's own, entered as the current directory, with the game's
// driver and font files at hand.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_directory.h"

class ShellTest : public ::testing::Test {
 protected:
  TestDirectory directory_{"shell"};
  const std::filesystem::path root_ = directory_.Path();
};

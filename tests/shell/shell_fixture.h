// A temporary directory of each test's own, entered as the current directory, with the game's
// driver and font files at hand.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/session.h"
#include "support/test_directory.h"

class ShellTest : public ::testing::Test {
 protected:
  // The game's state for the test's run.
  std::unique_ptr<Session> session = std::make_unique<Session>();
  TestDirectory directory_{"shell"};
  const std::filesystem::path root_ = directory_.Path();
};

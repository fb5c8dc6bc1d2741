// The lexicon tests' bench: a directory of each test's own, lexicon files, headless runs.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

// A lexicon file: lead byte '*', the name, CR LF, '"' and the alphabet, CR LF, then the words,
// each but the last ended by CR LF, the last by lastEnd.
std::string LexiconBytes(std::string_view name, std::string_view alphabet,
                         const std::vector<std::string>& words, std::string_view lastEnd = "\r\n");

// The game's lexicon tables as at the start of a run.
void ResetLexiconTables();

class LexiconTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteFile(const std::string& name, std::string_view bytes) const;
  // The driver and font files from the game directory, for runs that draw.
  void CopyGraphicsFiles() const;
  // Runs body on a fresh headless machine (keyboard only unless options say otherwise) with the
  // lexicon tables reset; returns the exit code.
  int Run(const std::function<void()>& body, const std::string& script = "");
  // Loads file name as lexicon 1 in a run of its own, then runs check on it.
  int LoadAndCheck(const std::string& name, const std::function<void()>& check);

  MachineOptions options;
  std::filesystem::path root;

 private:
  std::filesystem::path previous_;
};

// Opens the graphics screen from the driver files in the current directory.
void OpenGraphics();

// The lexicon tests' bench: a directory of each test's own, lexicon files, headless runs.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "input/player.h"
#include "lexicon/language_menu.h"
#include "lexicon/lexicon_store.h"
#include "platform/machine.h"
#include "support/lexicon_bytes.h"
#include "support/test_directory.h"
#include "support/test_session.h"

// The language menu's tables and the loaded word list of the tests.
inline Languages TestLanguages;
inline Lexicon TestLexicon;

// The game's lexicon tables as at the start of a run.
void ResetLexiconTables();

class LexiconTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Runs body on a fresh headless machine (keyboard only unless options say otherwise) with the
  // lexicon tables reset; returns the exit code.
  int Run(const std::function<void()>& body, const std::string& script = "");
  // Loads file name as lexicon 1 in a run of its own, then runs check on it.
  int LoadAndCheck(const std::string& name, const std::function<void()>& check);

  MachineOptions options;
  TestDirectory directory{"lexicon"};
};

// The word list's lines as the lookup defines them, read from the file's bytes in one piece: the
// list starts two bytes after the alphabet's CR; a line runs to the next CR (or the end of the
// data), keeps at most 255 bytes, and the byte after its CR is skipped.
std::vector<std::string> EntriesOf(std::string_view file);

// Opens the graphics screen from the driver files in the current directory.
void OpenGraphics();

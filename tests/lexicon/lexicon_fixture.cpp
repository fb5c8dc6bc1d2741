// The lexicon tests' bench: a directory of each test's own, lexicon files, headless runs.
#include "lexicon/lexicon_fixture.h"

#include "input/keys.h"
#include "input/mouse.h"
#include "lexicon/language_menu.h"
#include "lexicon/lexicon_store.h"
#include "platform/graph.h"

// Gives each lexicon test a known starting state: the shared tables return to their defaults
// inside every headless run, just before the body. LoadAndCheck builds on Run, so the check sees
// only the file it named. EntriesOf reads a file's bytes without the store, which gives tests a
// list to compare lookups with.
void ResetLexiconTables() {
  TestLanguages = Languages{};
  TestLexicon = Lexicon{};
  TestMouse = MouseState{};
  TestStyle = Style{};
  TestClock.TimeUp = false;
}

void LexiconTest::SetUp() { options.mouse = false; }

int LexiconTest::Run(const std::function<void()>& body, const std::string& script) {
  return RunHeadless(
      script,
      [&] {
        ResetLexiconTables();
        body();
      },
      options);
}

int LexiconTest::LoadAndCheck(const std::string& name, const std::function<void()>& check) {
  return Run([&] {
    TestLanguages.LexiconFileNames[1].Assign(name);
    TestLanguages.LexiconCount = 1;
    LoadLexicon(TestLexicon, TestClock, std::string(TestLanguages.LexiconFileNames[1].View()));
    check();
  });
}

void OpenGraphics() {
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
}

std::vector<std::string> EntriesOf(std::string_view file) {
  // In a file starting with *Test, CR LF and "AB, the alphabet's CR is byte 10, so the list starts
  // at 12.
  std::size_t at = file.find('\r', file.find('"')) + 2;
  std::vector<std::string> entries;
  while (at < file.size()) {
    std::string entry;
    char b = 0;
    do {
      b = file[at++];
      if (b != '\r' && entry.size() < 255) entry += b;
    } while (b != '\r' && at < file.size());
    ++at;
    entries.push_back(entry);
  }
  return entries;
}

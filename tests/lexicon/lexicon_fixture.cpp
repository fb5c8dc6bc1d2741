// The lexicon tests' bench: a directory of each test's own, lexicon files, headless runs.
#include "lexicon/lexicon_fixture.h"

#include <fstream>

#include "input/keys.h"
#include "input/mouse.h"
#include "lexicon/language_menu.h"
#include "lexicon/lexicon_store.h"
#include "platform/graph.h"

std::string LexiconBytes(std::string_view name, std::string_view alphabet,
                         const std::vector<std::string>& words, std::string_view lastEnd) {
  std::string bytes = "*" + std::string(name) + "\r\n\"" + std::string(alphabet) + "\r\n";
  for (std::size_t i = 0; i < words.size(); ++i) {
    bytes += words[i];
    bytes += i + 1 < words.size() ? std::string_view("\r\n") : lastEnd;
  }
  return bytes;
}

void ResetLexiconTables() {
  for (int i = 0; i <= MaxLexiconFiles; ++i) {
    LanguageNames[i].Clear();
    LexiconFileNames[i].Clear();
  }
  LexiconCount = 0;
  CurrentLanguage.Clear();
  ClearLexiconStore();
  AlphabetStart = 0;
  AlphabetLength = 0;
  GridPick = {};
  MousePresent = false;
}

void LexiconTest::SetUp() {
  previous_ = std::filesystem::current_path();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = "talmero-lexicon-" + std::string(test->test_suite_name()) + "-" + test->name();
  for (char& ch : leaf) {
    if (ch == '/') ch = '_';
  }
  root = std::filesystem::temp_directory_path() / leaf;
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  std::filesystem::current_path(root);
  options.mouse = false;
}

void LexiconTest::TearDown() {
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(root);
}

void LexiconTest::WriteFile(const std::string& name, std::string_view bytes) const {
  std::ofstream out(root / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void LexiconTest::CopyGraphicsFiles() const {
  for (const char* file : {"EGAVGA.BGI", "TRIP.CHR"}) {
    std::filesystem::copy_file(std::filesystem::path(TALMERO_GAME_DIR) / file, root / file,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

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
    LexiconFileNames[1].Assign(name);
    LexiconCount = 1;
    LoadLexicon(1);
    check();
  });
}

void OpenGraphics() {
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
}

// The shipped lexicons: named in their own language, everyday words in, names and short forms out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "lexicon/language_menu.h"
#include "lexicon/lexicon_fixture.h"
#include "lexicon/lexicon_store.h"
#include "platform/cp437.h"

namespace {

bool Word(const char* utf8) {
  CountedString<255> word;
  word.Assign(Utf8ToCp437(utf8));
  return IsWord(word);
}

}  // namespace

class ShippedLexiconTest : public LexiconTest {
 protected:
  // Runs check on every shipped lexicon that was built, loaded, with the file's bytes.
  void ForEachShipped(const std::function<void(const std::string& bytes)>& check) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TALMERO_GAME_DIR)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with("TAL") || !name.ends_with(".LEX")) continue;
      ++checked;
      directory.CopyGameFile(name);
      const std::string bytes = ReadFileText(entry.path());
      EXPECT_EQ(LoadAndCheck(name, [&] { check(bytes); }), 0) << name;
      std::filesystem::remove(directory / name);
    }
    if (checked == 0) GTEST_SKIP() << "no shipped lexicon was built";
  }
};

// Every line of every shipped list is a word through the index, and each line with one byte
// changed, dropped or added is a word exactly when the list holds that string as a line too.
TEST_F(ShippedLexiconTest, IndexHoldsEveryLineAndNoNearMiss) {
  ForEachShipped([](const std::string& bytes) {
    const std::vector<std::string> lines = EntriesOf(bytes);
    const std::unordered_set<std::string> inList(lines.begin(), lines.end());
    const std::size_t opener = bytes.find('"');
    const std::string alphabet = bytes.substr(opener + 1, bytes.find('\r', opener) - opener - 1);
    int wrong = 0;
    auto expect = [&](const std::string& text, bool isLine) {
      CountedString<255> word;
      word.Assign(text);
      if (IsWord(word) != isLine && ++wrong <= 5) {
        ADD_FAILURE() << Cp437ToUtf8(text) << (isLine ? " is" : " is not") << " a line";
      }
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      expect(line, true);
      if (line.empty()) continue;
      std::string changed = line;
      changed[i % line.size()] = alphabet[i % alphabet.size()];
      std::string dropped = line;
      dropped.erase(i % line.size(), 1);
      const std::string added = line + alphabet[i % alphabet.size()];
      for (const std::string& near : {changed, dropped, added}) {
        expect(near, inList.count(near) != 0);
      }
    }
    EXPECT_EQ(wrong, 0);
  });
}

TEST_F(ShippedLexiconTest, HoldEverydayWordsInUpperCase) {
  const struct {
    const char* file;
    const char* name;  // UTF-8
    std::vector<const char*> words;
    std::vector<const char*> notWords;
  } languages[] = {
      {"TALENG.LEX", "English", {"HOUSE", "WATER", "CAT", "GARDEN"}, {"house", "PARIS", "CAFÉ"}},
      {"TALDEU.LEX", "Deutsch", {"HAUS", "STRAßE", "ÄPFEL", "GRÜN", "WASSER"}, {"STRASSE", "ADAC"}},
      {"TALFRA.LEX", "Français", {"MAISON", "GARÇON", "EAU", "ECOLE"}, {"ÉCOLE", "GARCON"}},
      {"TALESP.LEX", "Español", {"CASA", "NIÑO", "AGUA"}, {"NINO"}},
      {"TALITA.LEX", "Italiano", {"CASA", "ACQUA", "PERCHE"}, {"ROMA"}},
      {"TALNLD.LEX", "Nederlands", {"HUIS", "WATER", "FIETS"}, {"huis"}},
      {"TALSVE.LEX", "Svenska", {"HUS", "VATTEN", "ÅR", "ÖGA"}, {"hus"}},
      {"TALPOR.LEX", "Português", {"CASA", "AGUA", "CORAÇAO"}, {"ÁGUA"}},
  };
  int checked = 0;
  for (const auto& language : languages) {
    const std::filesystem::path shipped = std::filesystem::path(TALMERO_GAME_DIR) / language.file;
    // A language whose word list package is missing is left out of the build, and so here.
    if (!std::filesystem::exists(shipped)) continue;
    ++checked;
    directory.CopyGameFile(language.file);
    std::string head(20, '\0');
    std::ifstream(shipped, std::ios::binary).read(head.data(), 20);
    EXPECT_EQ(head.substr(1, head.find('\r') - 1), Utf8ToCp437(language.name)) << language.file;
    EXPECT_EQ(LoadAndCheck(language.file,
                           [&] {
                             for (const char* word : language.words) {
                               EXPECT_TRUE(Word(word)) << language.file << " " << word;
                             }
                             for (const char* word : language.notWords) {
                               EXPECT_FALSE(Word(word)) << language.file << " " << word;
                             }
                           }),
              0);
    std::filesystem::remove(directory / language.file);
  }
  if (checked == 0) GTEST_SKIP() << "no shipped lexicon was built";
}

// The shipped lexicons: named in their own language, everyday words in, names and short forms out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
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

class ShippedLexiconTest : public LexiconTest {};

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

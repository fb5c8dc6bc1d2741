// The lexicon report: the words of running text, the common ones, a lexicon's share of them.
#include "lexicon_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::u32string> Lines(std::string_view utf8) {
  std::vector<std::u32string> lines;
  std::size_t bad = 0;
  EXPECT_TRUE(DecodeUtf8Lines(utf8, lines, bad));
  return lines;
}

std::string Lexicon(const std::vector<std::string>& words) {
  std::string bytes = "*Test\r\n\"ABC\r\n";
  for (const std::string& word : words) bytes += word + "\r\n";
  return bytes;
}

}  // namespace

TEST(LexiconReport, CountsWordsLowersSentenceStartsAndLeavesOutNamesAndAbbreviations) {
  const LanguageRules& es = *FindLanguage("es");
  const auto counts = CountTextWords(
      Lines("Puede ser. puede\nLinux getValue 3d\tAÑO año-nuevo\nUsa Linux, etc. y más, etc.\n"),
      es);
  EXPECT_EQ(counts.at(U"puede"), 2u);
  EXPECT_EQ(counts.at(U"usa"), 1u);  // once only: for the spelling checker to judge
  EXPECT_EQ(counts.at(U"ser"), 1u);
  EXPECT_EQ(counts.count(U"linux"), 0u);  // a name: never in lower case
  EXPECT_EQ(counts.count(U"etc"), 0u);    // an abbreviation: always with its dot
  EXPECT_EQ(counts.at(U"más"), 1u);
  EXPECT_EQ(counts.at(U"año"), 1u);
  EXPECT_EQ(counts.at(U"d"), 1u);
  EXPECT_EQ(counts.count(U"getValue"), 0u);  // a capital inside: no word of running text
  EXPECT_EQ(counts.count(U"aÑO"), 0u);
  // German capitals are part of the words.
  EXPECT_EQ(CountTextWords(Lines("Das Haus, das Haus"), *FindLanguage("de")).at(U"Haus"), 2u);
}

TEST(LexiconReport, RanksTheKnownWordsInLexiconForm) {
  const LanguageRules& fr = *FindLanguage("fr");
  const std::map<std::u32string, std::size_t> counts = {
      {U"école", 5}, {U"ecole", 2}, {U"linux", 9}, {U"un", 20}, {U"maison", 3}, {U"été", 3},
      {U"anticonstitutionnel", 8}};
  const std::vector<RankedWord> ranked = CommonWords(counts, {U"linux"}, fr);
  ASSERT_EQ(ranked.size(), 3u);  // two letters and more than ten are no game words
  EXPECT_EQ(ranked[0].word, "ECOLE");
  EXPECT_EQ(ranked[0].count, 7u);
  EXPECT_EQ(ranked[1].word, "ETE");  // ties in lexicon order
  EXPECT_EQ(ranked[2].word, "MAISON");

  const std::unordered_set<std::string> lexicon = LexiconWords(Lexicon({"ECOLE", "MAISON"}));
  EXPECT_DOUBLE_EQ(Coverage(ranked, 1, lexicon), 100.0);
  EXPECT_NEAR(Coverage(ranked, 1000, lexicon), 200.0 / 3, 1e-9);  // all three, when fewer
  EXPECT_EQ(Coverage({}, 1000, lexicon), 0.0);
}

TEST(LexiconReport, SamplesSpreadOverTheList) {
  std::vector<std::string> words;
  for (char ch = 'A'; ch <= 'J'; ++ch) words.push_back(std::string(2, ch));
  EXPECT_EQ(SampleWords(Lexicon(words), 5),
            (std::vector<std::string>{"AA", "CC", "EE", "GG", "II"}));
  EXPECT_EQ(SampleWords(Lexicon(words), 50).size(), 10u);
  EXPECT_TRUE(SampleWords("*Test\r\n\"ABC\r\n", 5).empty());
}

TEST(LexiconReport, SpellsLexiconWordsInSmallLetters) {
  EXPECT_EQ(SmallLetters("S\x8FGVERK"), "sågverk");  // code page 437's Å
  EXPECT_EQ(SmallLetters("NI\xA5O"), "niño");
  EXPECT_EQ(SmallLetters("\x8E\x99\x9A"), "äöü");
}

// An analyser that knows only accented forms sees every way text may write the word.
TEST(LexiconReport, SpellsALexiconWordWithAndWithoutItsAccents) {
  const LanguageRules& es = *FindLanguage("es");
  const std::vector<std::u32string> cancion = Spellings(U"cancion", es);
  ASSERT_FALSE(cancion.empty());
  EXPECT_EQ(cancion.front(), U"cancion");
  auto holds = [](const std::vector<std::u32string>& all, std::u32string_view word) {
    return std::find(all.begin(), all.end(), word) != all.end();
  };
  EXPECT_TRUE(holds(cancion, U"canción"));
  EXPECT_TRUE(holds(cancion, U"cáncion"));
  EXPECT_FALSE(holds(cancion, U"cañcion"));   // Ñ is a letter of its own
  EXPECT_FALSE(holds(cancion, U"cánción"));   // one letter changed at most
  EXPECT_FALSE(holds(cancion, U"cÁncion"));   // no capital after the first letter
  EXPECT_TRUE(holds(Spellings(U"averigue", es), U"averigüe"));
  EXPECT_FALSE(holds(Spellings(U"ano", es), U"año"));
  EXPECT_TRUE(Spellings(U"ab1", es).empty());  // not a word of the language
}

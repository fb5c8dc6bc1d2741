// The lexicon builder: letters per language, the alphabet, the file, the limits, the errors.
#include "lexicon_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_directory.h"

namespace {

// Goes through the builder's own decoder and takes the first line, so the text must be a single
// word with no line break inside. An empty text may give no line at all and then yields an empty
// string. Text that does not decode is reported but does not stop the test.
std::u32string Utf32(std::string_view utf8) {
  std::vector<std::u32string> lines;
  std::size_t bad = 0;
  EXPECT_TRUE(DecodeUtf8Lines(utf8, lines, bad)) << utf8;
  return lines.empty() ? std::u32string() : lines.front();
}

std::vector<std::u32string> Lines(const std::vector<std::string>& utf8) {
  std::vector<std::u32string> lines;
  for (const std::string& line : utf8) lines.push_back(Utf32(line));
  return lines;
}

// Runs BuildLexicon on UTF-8 words without any word knowledge, for tests that need no rarity
// classes. The language must be a code FindLanguage knows, because its pointer goes into the
// request unchecked.
BuildOutcome Build(const std::vector<std::string>& words, std::string_view language = "en",
                   bool truncate = false, std::string name = "Test") {
  BuildRequest request;
  request.rules = FindLanguage(language);
  request.nameUtf8 = std::move(name);
  request.truncate = truncate;
  return BuildLexicon(Lines(words), request);
}

// The words of a built file: the lines after the alphabet line.
std::vector<std::string> WordsOf(const std::string& bytes) {
  // Relies on the layout of a built file: a name line, a line that opens with the quote, then one
  // word a line, each ended by CR LF, the last one too. The word loop moves on by finding that
  // ending.
  std::vector<std::string> words;
  // Searching from the quote skips the CR LF of the name line. In "*Test\r\n\"AB\r\nCAT\r\n" the
  // quote is at 7 and the next CR LF at 10, so the words start at 12. For empty bytes the sum
  // wraps round to 1, the loop does not run and the list comes back empty.
  std::size_t at = bytes.find("\r\n", bytes.find('"')) + 2;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    words.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return words;
}

std::string AlphabetOf(const std::string& bytes) {
  // The first quote in the file has to be the alphabet's, which holds because the builder refuses
  // a name with a quote in it.
  const std::size_t start = bytes.find('"') + 1;
  return bytes.substr(start, bytes.find('\r', start) - start);
}

// Plain arithmetic on the letters a to z; any other byte comes out wrong. It serves the words made
// from DistinctWords, which hold nothing else.
std::string Upper(std::string word) {
  std::transform(word.begin(), word.end(), word.begin(), [](char ch) { return ch - 'a' + 'A'; });
  return word;
}

// n different words of the given length from the letters A to P.
std::vector<std::string> DistinctWords(std::size_t n, std::size_t length) {
  // Each word is its index written in base 16, lowest digit first, with a to p as the digits. The
  // words differ as long as n is at most 16 to the power of length: 40,000 words of four letters
  // stay below 65,536.
  std::vector<std::string> words;
  for (std::size_t i = 0; i < n; ++i) {
    std::string word;
    // Index 18 with length 4 gives digits 2, 1, 0, 0 and so "cbaa". Once v reaches 0 the rest is
    // filled with a, so the long words here have a vowel and are not taken for abbreviations.
    for (std::size_t k = 0, v = i; k < length; ++k, v /= 16)
      word += static_cast<char>('a' + v % 16);
    words.push_back(word);
  }
  return words;
}

}  // namespace

// The same letter can be kept or folded by language: ç stays a letter of its own in French but
// becomes C in English, and ß is one byte in German but SS in English. A capital first letter
// passes in German and marks a proper name in English, French and Italian. The length limits are
// met from both sides: one letter fails and two pass, ten pass and eleven fail.
TEST(LexiconBuilderWords, LettersKeptAndFoldedPerLanguage) {
  const struct {
    const char* language;
    const char* word;
    WordVerdict verdict;
    const char*
        converted;  // code page 437 (octal escapes where a hex one would take the next letter)
  } cases[] = {
      {"de", "Straße", WordVerdict::Kept, "STRA\341E"},
      {"de", "Äpfel", WordVerdict::Kept, "\x8EPFEL"},
      {"de", "über", WordVerdict::Kept, "\232BER"},
      {"de", "Öl", WordVerdict::Kept, "\x99L"},
      {"de", "Café", WordVerdict::Kept, "CAFE"},
      {"de", "Haus", WordVerdict::Kept, "HAUS"},  // nouns are capitalised
      {"de", "ADAC", WordVerdict::Abbreviation, ""},
      {"de", "PCs", WordVerdict::Abbreviation, ""},
      {"en", "Haus", WordVerdict::ProperName, ""},
      {"en", "naïve", WordVerdict::Kept, "NAIVE"},
      {"en", "straße", WordVerdict::Kept, "STRASSE"},
      {"en", "don't", WordVerdict::Punctuation, ""},
      {"en", "e.g", WordVerdict::Abbreviation, ""},
      {"en", "x-ray", WordVerdict::Punctuation, ""},
      {"en", "1st", WordVerdict::OtherCharacter, ""},
      {"en", "km", WordVerdict::Abbreviation, ""},  // no vowel
      {"en", "by", WordVerdict::Kept, "BY"},
      {"de", "öl", WordVerdict::Kept, "\x99L"},
      {"en", "ice cream", WordVerdict::OtherCharacter, ""},
      {"en", "a", WordVerdict::Length, ""},
      {"en", "ab", WordVerdict::Kept, "AB"},
      {"en", "abcdefghij", WordVerdict::Kept, "ABCDEFGHIJ"},
      {"en", "abcdefghijk", WordVerdict::Length, ""},
      {"fr", "garçon", WordVerdict::Kept, "GAR\x80ON"},
      {"fr", "élève", WordVerdict::Kept, "ELEVE"},
      {"fr", "cœur", WordVerdict::Kept, "COEUR"},
      {"fr", "Paris", WordVerdict::ProperName, ""},
      {"fr", "aujourd’hui", WordVerdict::Punctuation, ""},
      {"es", "niño", WordVerdict::Kept, "NI\xA5O"},
      {"es", "pingüino", WordVerdict::Kept, "PINGUINO"},
      {"es", "canción", WordVerdict::Kept, "CANCION"},
      {"sv", "åsna", WordVerdict::Kept, "\x8FSNA"},
      {"sv", "äpple", WordVerdict::Kept, "\x8EPPLE"},
      {"sv", "öga", WordVerdict::Kept, "\x99GA"},
      {"sv", "müsli", WordVerdict::Kept, "MUSLI"},
      {"pt", "coração", WordVerdict::Kept, "CORA\200AO"},
      {"pt", "não", WordVerdict::Kept, "NAO"},
      {"it", "perché", WordVerdict::Kept, "PERCHE"},
      {"it", "Roma", WordVerdict::ProperName, ""},
      {"nl", "één", WordVerdict::Kept, "EEN"},
      {"nl", "cañon", WordVerdict::Kept, "CANON"},
      {"en", "garçon", WordVerdict::Kept, "GARCON"},
      {"en", "日本", WordVerdict::OtherCharacter, ""},
  };
  for (const auto& c : cases) {
    const LanguageRules* rules = FindLanguage(c.language);
    // Stops the test here, since the next call dereferences the pointer.
    ASSERT_NE(rules, nullptr) << c.language;
    std::string converted;
    EXPECT_EQ(ConvertWord(Utf32(c.word), *rules, converted), c.verdict)
        << c.language << " " << c.word;
    // Checked for refused words as well: their row holds an empty string, so ConvertWord must
    // leave no half-converted text behind.
    EXPECT_EQ(converted, c.converted) << c.language << " " << c.word;
  }
}

// The own name matters beyond display: when the tool is given no --name, it heads the file, as
// "*Deutsch" does in WritesTheLexiconFile.
TEST(LexiconBuilderWords, EveryShippedLanguageIsKnownByItsOwnName) {
  const struct {
    const char* code;
    const char* name;
  } languages[] = {{"en", "English"}, {"de", "Deutsch"},  {"fr", "Français"},
                   {"es", "Español"}, {"it", "Italiano"}, {"nl", "Nederlands"},
                   {"sv", "Svenska"}, {"pt", "Português"}};
  for (const auto& language : languages) {
    const LanguageRules* rules = FindLanguage(language.code);
    ASSERT_NE(rules, nullptr) << language.code;
    EXPECT_EQ(rules->ownName, language.name);
  }
  // An unknown code gives null, not some default language, so a caller has to check before using
  // the rules.
  EXPECT_EQ(FindLanguage("xx"), nullptr);
}

TEST(LexiconBuilderAlphabet, FollowsTheLetterFrequenciesOfTheWords) {
  // A stands three times as often as B; C once in 400 letters still gets a place.
  std::vector<std::string> words(99, "AAAB");
  // The hundred words now hold 299 A, 100 B and 1 C. The exact ratio of A to B is therefore 2.99,
  // and the tolerance below leaves room for rounding to whole letters.
  words.push_back("AACB");
  const std::string alphabet = MakeAlphabet(words, *FindLanguage("en"));
  EXPECT_EQ(alphabet.size(), AlphabetTarget);
  const auto count = [&](char letter) {
    return std::count(alphabet.begin(), alphabet.end(), letter);
  };
  EXPECT_EQ(count('C'), 1);
  EXPECT_NEAR(static_cast<double>(count('A')) / count('B'), 3.0, 0.1);
  // The three counts adding up to the size proves that no letter foreign to the words was used as
  // filler.
  EXPECT_EQ(count('A') + count('B') + count('C'), static_cast<long>(alphabet.size()));
  EXPECT_TRUE(std::is_sorted(alphabet.begin(), alphabet.end())) << "letters in alphabet order";
  EXPECT_EQ(MakeAlphabet(words, *FindLanguage("en")), alphabet) << "the same every time";
}

// The alphabet is compared with the words that were written, not with those passed in. K, V and M
// occur only in "kvm", so they may be in the alphabet only if that word itself got into the file.
TEST(LexiconBuilderAlphabet, HoldsEveryLetterOfTheWordsAndNoOther) {
  const BuildOutcome outcome =
      Build({"straße", "Zwölf", "quer", "jäh", "übel", "Xylofon", "kvm", "Äpfel", "Tag"}, "de");
  ASSERT_EQ(outcome.error, "");
  const std::string alphabet = AlphabetOf(outcome.bytes);
  EXPECT_GE(alphabet.size(), 100u);
  EXPECT_LE(alphabet.size(), 200u);
  std::string letters;
  for (const std::string& word : WordsOf(outcome.bytes)) letters += word;
  // One loop for each direction: first no written word needs a letter the alphabet lacks, then the
  // alphabet offers no letter that the words never use.
  for (char letter : letters) EXPECT_NE(alphabet.find(letter), std::string::npos) << letter;
  for (char letter : alphabet) EXPECT_NE(letters.find(letter), std::string::npos) << letter;
  EXPECT_EQ(alphabet.back(), '\xE1') << "the German letters follow Z, ß last";
}

// Repeats are judged after conversion: "résumé" and "resume" both become RESUME, and "cat\r"
// counts as CAT again, which makes the two duplicates. "Zoo" is refused as a proper name and does
// not block the later "zoo". The words stay in the order of their first appearance.
TEST(LexiconBuilderFile, HeadNameAlphabetAndWordLines) {
  const BuildOutcome outcome =
      Build({"résumé", "resume", "Zoo", "zoo", "cat", "", "cat\r", "e.g.", "dog"}, "en", false,
            "Français");
  ASSERT_EQ(outcome.error, "");
  const std::string& bytes = outcome.bytes;
  // The name keeps its small letters, unlike the words. The star, eight letters and CR LF take 11
  // bytes, which puts the quote at index 11.
  EXPECT_EQ(bytes.substr(0, 12), "*Fran\207ais\r\n\"");
  EXPECT_EQ(bytes.find('"'), 11u) << "no quote before the alphabet's";
  EXPECT_EQ(WordsOf(bytes), (std::vector<std::string>{"RESUME", "ZOO", "CAT", "DOG"}));
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "DOG\r\n");
  EXPECT_EQ(outcome.wordsWritten, 4u);
  EXPECT_EQ(outcome.verdicts[static_cast<int>(WordVerdict::Duplicate)], 2u);
  EXPECT_EQ(outcome.verdicts[static_cast<int>(WordVerdict::ProperName)], 1u);
}

// The name shares the file with marks that readers search for. A quote in it would be found before
// the alphabet's, and a CR would end the name line early. The length limit lies between 18 and 19.
TEST(LexiconBuilderFile, NamesTheMenuCannotShowAreRefused) {
  const struct {
    std::string name;
    bool ok;
  } cases[] = {
      {"Português", true},   {std::string(18, 'N'), true}, {std::string(19, 'N'), false},
      {"Ελληνικά", false},  // code page 437 lacks most of these letters
      {"Say \"hi\"", false}, {"Two\rLines", false},
  };
  for (const auto& c : cases) {
    const BuildOutcome outcome = Build({"word"}, "en", false, c.name);
    EXPECT_EQ(outcome.error.empty(), c.ok) << c.name << ": " << outcome.error;
    // Error and bytes exclude each other: a refused build hands back nothing that could be written
    // by mistake.
    EXPECT_EQ(outcome.bytes.empty(), !c.ok) << c.name;
  }
}

TEST(LexiconBuilderFile, AListWithNoUsableWordIsRefused) {
  const BuildOutcome outcome = Build({"A", "don't", "Paris"});
  EXPECT_NE(outcome.error.find("no word"), std::string::npos) << outcome.error;
  EXPECT_TRUE(outcome.bytes.empty());
}

TEST(LexiconBuilderLimits, RefusesMoreThan30Blocks) {
  // 123,000 ten-letter lines of 12 bytes: 1,476,000 bytes of words alone.
  const BuildOutcome outcome = Build(DistinctWords(123000, 10));
  EXPECT_NE(outcome.error.find("more than the 1474560"), std::string::npos) << outcome.error;
  EXPECT_TRUE(outcome.bytes.empty());
  // 122,000 lines take 1,464,000 bytes, which leaves 10,560 below the limit for the name and
  // alphabet lines. A change that makes the head much larger would need a smaller count here.
  const BuildOutcome fits = Build(DistinctWords(122000, 10));
  EXPECT_EQ(fits.error, "");
  EXPECT_LE(fits.bytes.size(), LexiconByteLimit);
}

TEST(LexiconBuilderRarity, ClassesFromBaseFormsEndingsAndCommonWords) {
  const struct {
    const char* language;
    const char* word;  // UTF-8
    // An empty list means the word gets no entry in baseForms at all, since the loop that fills it
    // never touches the map.
    std::vector<const char*> bases;
    Rarity rarity;
  } cases[] = {
      {"fr", "maison", {"maison"}, Rarity::CommonBaseWord},
      {"fr", "chaton", {"chaton"}, Rarity::BaseWord},
      {"fr", "parle", {"parler"}, Rarity::CommonVerbForm},
      {"fr", "passe", {"passer"}, Rarity::VerbForm},  // "asse" only after the stem of -er
      {"fr", "parlasse", {"parler"}, Rarity::RareCommonForm},
      {"fr", "chantâmes", {"chanter"}, Rarity::RareForm},
      {"fr", "jerkèrent", {}, Rarity::Unknown},  // the stemmer does not know it
      {"fr", "parlera", {"parler"}, Rarity::CommonVerbForm},  // "a>er" is the passé simple only
      {"es", "habla", {"hablar"}, Rarity::VerbForm},          // "la" is no pronoun here
      {"es", "hablará", {"hablar"}, Rarity::VerbForm},
      {"es", "hablá", {"hablar"}, Rarity::RareForm},  // vos
      {"es", "hablad", {"hablar"}, Rarity::RareForm},
      {"es", "hablarlo", {"hablar"}, Rarity::RareForm},
      {"es", "dámelo", {}, Rarity::RareForm},  // unknown to the stemmer: a verb form
      {"es", "decime", {"decir"}, Rarity::RareForm},
      {"es", "hacerlo", {"hacer"}, Rarity::RareCommonForm},
      {"es", "hace", {"hacer"}, Rarity::CommonVerbForm},
      {"es", "nombre", {"nombre", "nombrar"}, Rarity::BaseWord},  // a noun as well
      {"en", "walked", {"walk"}, Rarity::BaseWord},  // English has no verb table
  };
  for (const auto& c : cases) {
    const LanguageRules& rules = *FindLanguage(c.language);
    WordKnowledge knowledge;
    // Common words are held in converted capitals, while baseForms is keyed by the word as
    // spelled. What counts is whether the base form is common: "parle" is a common verb form
    // because PARLER is in the set, though PARLE is not.
    knowledge.common = {"MAISON", "PARLER", "HACER"};
    knowledge.baseForms[U"unrelated"] = {U"unrelated"};  // base forms are known at all
    const std::u32string word = Utf32(c.word);
    for (const char* base : c.bases) knowledge.baseForms[word].push_back(Utf32(base));
    EXPECT_EQ(RarityOf(word, rules, knowledge), c.rarity) << c.language << " " << c.word;
  }
}

// Each class has its own word length, so the kept words can be counted by size: 10 letters for
// common words, 9 for verb forms, 6 for rare forms. With two bytes of line end they need
// 1,200,000, 440,000 and 320,000 bytes, 1,960,000 in all. Dropping by length would spare the short
// rare forms, which is the mistake this guards against.
TEST(LexiconBuilderLimits, TruncateLeavesOutTheRarestClassesWhateverTheirLength) {
  // Spanish: common ten-letter base words, nine-letter forms of other verbs and short rare forms;
  // together more than the game can load.
  std::vector<std::string> common = DistinctWords(100000, 9);
  for (std::string& word : common) word.insert(0, "a");  // a vowel in each
  const std::vector<std::string> stems = DistinctWords(40000, 8);
  const std::vector<std::string> rareStems = DistinctWords(40000, 4);
  std::vector<std::string> words;
  WordKnowledge knowledge;
  for (const std::string& word : common) {
    words.push_back(word);
    knowledge.baseForms[Utf32(word)] = {Utf32(word)};
    knowledge.common.insert(Upper(word));
  }
  // The base is the stem with "ar" and is not in the common set, so these fall in the class of
  // "habla" from "hablar".
  for (const std::string& stem : stems) {
    words.push_back(stem + "a");
    knowledge.baseForms[Utf32(stem + "a")] = {Utf32(stem + "ar")};
  }
  for (const std::string& stem : rareStems) {
    words.push_back(stem + "ad");  // the imperative of vosotros
    knowledge.baseForms[Utf32(stem + "ad")] = {Utf32(stem + "ar")};
  }
  BuildRequest request;
  request.rules = FindLanguage("es");
  request.nameUtf8 = "Test";
  request.truncate = true;
  // The request only points to the knowledge, so it must stay alive until BuildLexicon has
  // returned.
  request.knowledge = &knowledge;
  const BuildOutcome outcome = BuildLexicon(Lines(words), request);
  ASSERT_EQ(outcome.error, "");
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_LE(outcome.bytes.size(), LexiconByteLimit);
  EXPECT_GT(outcome.bytes.size(), LexiconByteLimit - 48);  // full to within a few words

  const std::vector<std::string> kept = WordsOf(outcome.bytes);
  const auto count = [&](std::size_t length) {
    return std::count_if(kept.begin(), kept.end(),
                         [&](const std::string& w) { return w.size() == length; });
  };
  EXPECT_EQ(count(10), 100000);  // every common word
  EXPECT_EQ(count(6), 0);        // no rare form, short as they are
  const std::size_t verbForms = count(9);
  EXPECT_GT(verbForms, 0);
  EXPECT_LT(verbForms, 40000);
  // The verb forms that stay are spread over the whole list, its first and its last tenth.
  const auto keptAmong = [&](std::size_t from, std::size_t to) {
    return std::count_if(stems.begin() + from, stems.begin() + to, [&](const std::string& stem) {
      return std::find(kept.begin(), kept.end(), Upper(stem + "a")) != kept.end();
    });
  };
  // The common words leave roughly 274,000 bytes for lines of 11, enough for about 24,900 of the
  // 40,000 verb forms. Spread evenly, that is close to 2,490 in each tenth, well over 2,000.
  // Cutting the list off at its end would leave the last tenth with none.
  EXPECT_GT(keptAmong(0, 4000), 2000);
  EXPECT_GT(keptAmong(36000, 40000), 2000);
  // Holds because no word here is a duplicate or refused for its letters, so the cut is the only
  // reason for a word to be missing.
  EXPECT_EQ(outcome.leftOutToFit, words.size() - kept.size());
  EXPECT_EQ(outcome.keptByRarity[static_cast<std::size_t>(Rarity::VerbForm)], verbForms);
  // byRarity counts a class before the cut and keptByRarity after it, so the rare forms still show
  // up here although none was kept.
  EXPECT_GE(outcome.byRarity[static_cast<std::size_t>(Rarity::RareForm)], 40000u);
}

TEST(LexiconBuilderInput, DecodesUtf8AndLatin1Lines) {
  std::vector<std::u32string> lines;
  std::size_t bad = 0;
  // Both kinds of line end are taken, a blank line stays as an empty entry, and the last line
  // needs no line end.
  ASSERT_TRUE(DecodeUtf8Lines("ab\r\nçà\n\nz", lines, bad));
  EXPECT_EQ(lines, (std::vector<std::u32string>{U"ab", U"çà", U"", U"z"}));
  EXPECT_FALSE(DecodeUtf8Lines("ok\nbad\xE5sna\n", lines, bad));
  // The bad line is counted from 1, so the second line is reported as 2.
  EXPECT_EQ(bad, 2u);
  EXPECT_FALSE(DecodeUtf8Lines("\xC0\x80", lines, bad)) << "an overlong form";
  // Takes no place for a bad line, since in this encoding any byte is a character. The same vector
  // has been through the earlier calls, so finding exactly two lines also shows that nothing of
  // theirs remains.
  DecodeLatin1Lines("\xE5sna\r\nb\xF6k\n", lines);
  EXPECT_EQ(lines, (std::vector<std::u32string>{U"åsna", U"bök"}));
}

// The tool itself, run in a directory of the test's own.
class LexiconToolTest : public ::testing::Test {
 protected:
  // Runs the tool in the directory; the exit code, with what it wrote in said.
  int Tool(const std::string& arguments, std::string& said) const {
    // The directory is passed as the place to run in, which lets the arguments name files without
    // a path.
    const ProgramRun run = RunProgram(TALMERO_LEXICON_TOOL, arguments, dir_.Path());
    said = run.Said();
    return run.exitCode;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
  // Nothing but the test's own files is left.
  bool OnlyFiles(const std::vector<std::string>& names) const {
    // Looks for extra entries only: a listed name that is absent does not make it false. This is
    // how leftovers such as a partly written file would be noticed.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      if (std::find(names.begin(), names.end(), entry.path().filename()) == names.end())
        return false;
    }
    return true;
  }

  TestDirectory dir_{"lexicon_tool", TestDirectory::Current::Kept};
};

TEST_F(LexiconToolTest, WritesTheLexiconFile) {
  dir_.Write("words.txt", "Haus\nhaus\nstraße\nÄpfel\n");
  std::string said;
  EXPECT_EQ(Tool("--language=de words.txt TALDEU.LEX", said), 0) << said;
  const std::string bytes = dir_.Read("TALDEU.LEX");
  EXPECT_EQ(bytes.substr(0, 10), "*Deutsch\r\n");
  EXPECT_EQ(WordsOf(bytes), (std::vector<std::string>{"HAUS", "STRA\341E", "\x8EPFEL"}));
  EXPECT_TRUE(OnlyFiles({"words.txt", "TALDEU.LEX"}));
}

// The byte E5 announces a longer UTF-8 sequence that the following "s" cannot continue, so the
// list fails under the default encoding. The message has to name the option that helps, and no
// file may appear before the second run.
TEST_F(LexiconToolTest, ReadsLatin1ListsWhenTold) {
  dir_.Write("ord.txt", "\xE5sna\n");
  std::string said;
  EXPECT_EQ(Tool("--language=sv ord.txt TALSVE.LEX", said), 1);
  EXPECT_NE(said.find("--encoding=latin-1"), std::string::npos) << said;
  EXPECT_FALSE(Exists("TALSVE.LEX"));
  EXPECT_EQ(Tool("--language=sv --encoding=latin-1 ord.txt TALSVE.LEX", said), 0) << said;
  EXPECT_EQ(WordsOf(dir_.Read("TALSVE.LEX")), (std::vector<std::string>{"\x8FSNA"}));
}

TEST_F(LexiconToolTest, TakesOnlyTheCommonWordsOfAnOnlyCommonList) {
  dir_.Write("ord.txt", "b\xE5t\n");  // the main list in ISO-8859-1, the forms in UTF-8
  dir_.Write("former.txt", "filnamn\nfilnamnet\nfilnamnets\nsökvägen\nstruts\n");
  dir_.Write("text.txt", "Ogiltigt filnamn. Sökvägen till filnamnet finns inte.\n");
  std::string said;
  // --encoding applies to the main list alone, as the other two files are UTF-8. The main list's
  // word is written without being common, while "filnamnets" and "struts" are missing from the
  // text and stay out. "Sökvägen" there matches the form in small letters, and text words found in
  // no list, such as "finns", are not added.
  ASSERT_EQ(Tool("--language=sv --encoding=latin-1 --common=text.txt --only-common=former.txt "
                 "ord.txt TALSVE.LEX",
                 said),
            0)
      << said;
  EXPECT_EQ(WordsOf(dir_.Read("TALSVE.LEX")),
            (std::vector<std::string>{"B\x8FT", "FILNAMN", "FILNAMNET", "S\x99KV\x8EGEN"}));
  EXPECT_EQ(Tool("--language=sv --encoding=latin-1 --only-common=former.txt ord.txt TALSVE.LEX",
                 said),
            2);
  EXPECT_NE(said.find("--only-common needs the common words"), std::string::npos) << said;
}

TEST_F(LexiconToolTest, FailuresSayWhyAndWriteNothing) {
  std::filesystem::create_directory(dir_ / "folder");
  dir_.Write("words.txt", "word\n");
  std::string bigList;
  for (const std::string& word : DistinctWords(123000, 10)) bigList += word + "\n";
  dir_.Write("big.txt", bigList);
  dir_.Write("TALOLD.LEX", "old");
  // 1: it cannot be done; 2: a bad command line.
  const struct {
    std::string arguments;
    int code;
    std::string message;
    // A file that must not exist after the run; empty where the output is an existing entry or
    // lies in a directory that is not there.
    std::string output;
  } cases[] = {
      {"--language=en missing.txt TALNEW.LEX", 1, "cannot read the word list \"missing.txt\"",
       "TALNEW.LEX"},
      {"--language=en folder TALNEW.LEX", 1, "cannot read the word list \"folder\"",
       "TALNEW.LEX"},
      {"--language=en words.txt nowhere/TALNEW.LEX", 1, "cannot write \"nowhere/TALNEW.LEX\"",
       ""},
      {"--language=en words.txt folder", 1, "cannot write \"folder\": it is a directory", ""},
      {"--language=en big.txt TALOLD.LEX", 1, "--truncate keeps the words that fit", ""},
      {"--language=xx words.txt TALNEW.LEX", 2, "unknown language \"xx\"", "TALNEW.LEX"},
      {"--language=en --name=Ελληνικά words.txt TALNEW.LEX", 2, "code page 437 lacks",
       "TALNEW.LEX"},
      {"words.txt TALNEW.LEX", 2, "--language is needed", "TALNEW.LEX"},
      {"--language=en TALNEW.LEX", 2, "a word list and an output file are needed", "TALNEW.LEX"},
      {"--language=en --truncated words.txt TALNEW.LEX", 2, "unknown option --truncated",
       "TALNEW.LEX"},
      {"--language=en --only-common=words.txt words.txt TALNEW.LEX", 2,
       "--only-common needs the common words", "TALNEW.LEX"},
  };
  for (const auto& c : cases) {
    std::string said;
    EXPECT_EQ(Tool(c.arguments, said), c.code) << c.arguments;
    EXPECT_NE(said.find(c.message), std::string::npos) << c.arguments << ": " << said;
    if (!c.output.empty()) {
      EXPECT_FALSE(Exists(c.output)) << c.arguments;
    }
    // One case names TALOLD.LEX as its output and is too big to build, so the old content must
    // survive a failed run and not be emptied first.
    EXPECT_EQ(dir_.Read("TALOLD.LEX"), "old") << "an existing file stays as it was";
    EXPECT_TRUE(OnlyFiles({"folder", "words.txt", "big.txt", "TALOLD.LEX"})) << c.arguments;
  }
}

TEST_F(LexiconToolTest, TruncateKeepsTheCommonWordsItIsToldOf) {
  // Two lists, 130,000 ten-letter words in all: more than fits. The base forms say every word is
  // a headword; a thesaurus (in ISO-8859-1) and a running text say which are common.
  std::vector<std::string> plain = DistinctWords(100000, 9), common = DistinctWords(30000, 9);
  std::string list, extra, stems, thesaurus = "ISO8859-1\n", text = "Texte : ";
  // The different first letters keep the two lists apart, since DistinctWords gives the same words
  // for the same indices, and they bring each word to ten letters, the longest allowed.
  for (std::string& word : plain) word.insert(0, "a");
  for (std::string& word : common) word.insert(0, "e");
  for (const std::string& word : plain) list += word + "\n";
  for (const std::string& word : common) extra += word + "\n";
  for (const std::string& word : plain) stems += word + " " + word + "\n\n";
  for (const std::string& word : common) stems += word + " " + word + "\n\n";
  // The first 20,000 common words are known only from the thesaurus and the other 10,000 only from
  // the text, so both sources must be read. With the first plain word, also in the text, that
  // makes the 30,001 expected below.
  for (std::size_t i = 0; i < 20000; ++i) thesaurus += common[i] + "|1\n(nom)|x\n";
  for (std::size_t i = 20000; i < common.size(); ++i) text += common[i] + ", ";
  text += plain.front() + ".\n";
  dir_.Write("list.txt", list);
  dir_.Write("extra.txt", extra);
  dir_.Write("stems.txt", stems);
  dir_.Write("th.dat", thesaurus);
  dir_.Write("text.txt", text);
  std::string said;
  ASSERT_EQ(Tool("--language=fr --truncate --stems=stems.txt --common=th.dat --common=text.txt "
                 "--explain=why.txt list.txt extra.txt TALFRA.LEX",
                 said),
            0)
      << said;
  EXPECT_NE(said.find("warning"), std::string::npos) << said;
  EXPECT_NE(said.find("common base words 30001 of 30001"), std::string::npos) << said;
  const std::string bytes = dir_.Read("TALFRA.LEX");
  EXPECT_LE(bytes.size(), LexiconByteLimit);
  EXPECT_GT(bytes.size(), LexiconByteLimit - 48);
  const std::vector<std::string> kept = WordsOf(bytes);
  // The first and last word of each source's share, plus the one common word from the other list,
  // to catch a reader that drops an entry at either end.
  for (const std::string& word : {common.front(), common[19999], common[20000], common.back(),
                                  plain.front()}) {
    EXPECT_NE(std::find(kept.begin(), kept.end(), Upper(word)), kept.end()) << word;
  }
  const std::string why = dir_.Read("why.txt");
  EXPECT_NE(why.find(Upper(common.front()) + " 2 kept\n"), std::string::npos);
  EXPECT_NE(why.find(" 4 left-out\n"), std::string::npos);
}

// The same list without --truncate ends in exit code 1 in FailuresSayWhyAndWriteNothing; here the
// excess costs only a warning. No base forms or common words are given, so the cut must work
// without them too.
TEST_F(LexiconToolTest, TruncateWarnsAndWritesWhatFits) {
  std::string bigList;
  for (const std::string& word : DistinctWords(123000, 10)) bigList += word + "\n";
  dir_.Write("big.txt", bigList);
  std::string said;
  EXPECT_EQ(Tool("--language=en --truncate big.txt TALBIG.LEX", said), 0) << said;
  EXPECT_NE(said.find("warning"), std::string::npos) << said;
  const auto size = std::filesystem::file_size(dir_ / "TALBIG.LEX");
  EXPECT_LE(size, LexiconByteLimit);
  // 48 bytes are four lines of a ten-letter word, so at most a few more words could have fitted.
  EXPECT_GT(size, LexiconByteLimit - 48);
}

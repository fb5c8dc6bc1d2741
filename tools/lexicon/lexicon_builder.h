// Turns a word list into a lexicon file: letters per language, the alphabet, the size limit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// What counts as a letter of a language, how its list marks proper names, and which of its words
// are the rarest when the list must be cut to fit the game.
struct LanguageRules {
  std::string_view code;             // as given to --language
  std::string_view ownName;          // the language's name in its own words, UTF-8
  std::u32string_view extraLetters;  // capital letters kept beside A to Z, in alphabet order
  bool capitalMarksName;             // a word that starts with a capital is a proper name
  std::string_view source;           // where the shipped list comes from and why, for --help
  // Endings separated by '|'. A word whose base forms all end in a verb ending is a verb form;
  // a verb form that ends in a rare ending is a rare form (tenses of old literature, forms
  // with attached pronouns, second person plural).
  // A rare ending "E>R" marks a verb form that ends in E when one of its base forms is the word
  // with E replaced by R (so "parlasse" of "parler" is rare, "passe" of "passer" is not); "E"
  // alone marks every verb form ending in E.
  std::u32string_view verbEndings;
  std::u32string_view rareEndings;
  // A verb form that ends in an attached pronoun after a host ending ("hacerlo", "diciéndole"),
  // after a written accent ("dámelo") or after its infinitive without the r ("decime") is rare
  // as well.
  std::u32string_view attachedPronouns;
  std::u32string_view pronounHosts;
  std::u32string_view accentedVowels;
  bool unanalysedAreVerbForms;  // a word with no base form known is taken for a verb form
  // What a morphological analyser's tags (names between '|', without the angle brackets) say of
  // a reading: a verb form, or a rare form (a tense of old literature). A word the analyser
  // reads is a verb form when every reading is a verb's, and rare when every reading is rare
  // (by these tags, by the rare endings or by an attached pronoun).
  std::u32string_view verbTags;
  std::u32string_view rareTags;
  // How many of the most common base words of running text make the protected core: their
  // every form is kept, whatever its class.
  std::size_t coreBaseWords;
  // A word of the names list (--names) stays a word when the list also holds it with one of
  // these endings, its last vowel umlauted or not: a noun's plural, which no name has.
  std::u32string_view pluralEndings;
};

const LanguageRules* FindLanguage(std::string_view code);
std::vector<const LanguageRules*> AllLanguages();
std::string Utf32ToUtf8(std::u32string_view text);
std::string KnownLanguageCodes();  // "en, de, ..." for messages

// What happens to one line of the list.
enum class WordVerdict {
  Kept,
  ProperName,  // by its capital, or on the names list
  Abbreviation,
  Punctuation,  // an apostrophe or a hyphen
  OtherCharacter,
  Length,
  Duplicate,
};
constexpr std::size_t WordVerdictCount = 7;

// The line's lexicon form (code page 437, upper case), or why it is left out. Duplicates are the
// caller's to find.
WordVerdict ConvertWord(std::u32string_view word, const LanguageRules& rules, std::string& out);

// Decoding the list; false (with the 1-based number of the first bad line) for malformed UTF-8.
bool DecodeUtf8Lines(std::string_view text, std::vector<std::u32string>& lines,
                     std::size_t& badLine);
void DecodeLatin1Lines(std::string_view text, std::vector<std::u32string>& lines);

// The alphabet line's letters: every letter of the words at least once, each about as often as it
// stands in the words, about AlphabetTarget letters in all, letters in the language's order.
constexpr std::size_t AlphabetTarget = 150;
std::string MakeAlphabet(const std::vector<std::string>& words, const LanguageRules& rules);

constexpr uint32_t LexiconByteLimit = 30u * 49152u;  // what the game's 30 blocks hold
constexpr char LeadByte = '*';                       // the first byte of the file, never shown
constexpr std::size_t MaxNameBytes = 18;

// How common a line of the list is, the most common first: when the list does not fit, the words
// of the last classes go first.
enum class Rarity {
  Protected,        // a form of one of the core's base words: never cut
  CommonBaseWord,   // no verb form (a noun or adjective form, an infinitive, any other
                    // headword) that the common-word list holds, or whose base form it holds
  CommonVerbForm,   // a verb form whose base form the common-word list holds
  BaseWord,         // any other word that is no verb form
  VerbForm,         // any other verb form
  Unknown,          // a word the stemmer does not know (when base forms are given at all)
  RareCommonForm,   // a rare form of a common verb
  RareForm,         // any other rare form
};
constexpr std::size_t RarityCount = 8;
std::string_view DescribeRarity(Rarity rarity);

// One reading of a word by a morphological analyser: its base form and what its tags say.
struct Reading {
  std::u32string lemma;
  bool verb = false;
  bool rare = false;      // by the language's rare tags
  bool enclitic = false;  // a pronoun attached ("hacerlo", "dámelo")
  bool twoPronouns = false;  // two of them ("dámelo")
};

// What the builder knows of the words beyond the list itself. Words are keys as the list writes
// them, with œ and æ written out (oe, ae), so that either spelling finds the other.
struct WordKnowledge {
  // Each word's base forms, as a spelling checker's stemmer gives them (a word may have several).
  std::unordered_map<std::u32string, std::vector<std::u32string>> baseForms;
  // Each word's readings, as a morphological analyser gives them: it knows irregular forms
  // (vou of ir) and tells a noun from a verb (lugares of lugar).
  std::unordered_map<std::u32string, std::vector<Reading>> readings;
  // Words that the analyser knows only with a dot after them (rdo, sres, lic).
  std::unordered_set<std::u32string> abbreviations;
  // Common words, in lexicon form (of any length: long infinitives as well).
  std::unordered_set<std::string> common;
  // The base forms whose every form is protected: the most common of running text.
  std::unordered_set<std::u32string> core;
  // Names from a list of their own: not words, however the language writes them.
  std::unordered_set<std::u32string> names;
  // With names, every line the list will hold: a listed name stays a word beside its plural.
  std::unordered_set<std::u32string> listed;
};

// œ and æ written out; the key of a word in WordKnowledge.
std::u32string WithoutLigatures(std::u32string_view word);

// The base forms of a word: the analyser's, else the stemmer's, else the word itself.
std::vector<std::u32string> LemmasOf(const std::u32string& word, const WordKnowledge& knowledge);

// Whether a word of a list of which only the common words are taken (--only-common) is taken:
// a common word, a form the analyser reads as no verb's, or a form of one of the core's base
// words (one the analyser, where there is one, reads, and not only with two pronouns attached).
bool IsTakenAsCommon(const std::u32string& word, const LanguageRules& rules,
                     const WordKnowledge& knowledge);

Rarity RarityOf(const std::u32string& word, const LanguageRules& rules,
                const WordKnowledge& knowledge);

// The lexicon forms of the words of a thesaurus (or any text): every run of letters, lower-cased.
void AddCommonWords(const std::vector<std::u32string>& lines, const LanguageRules& rules,
                    std::unordered_set<std::string>& common);
// "form stem" lines, as `hunspell -s` prints them; other lines are skipped.
void AddBaseForms(const std::vector<std::u32string>& lines,
                  std::unordered_map<std::u32string, std::vector<std::u32string>>& baseForms);
// The lines of an Apertium analyser (`lt-proc`), "^form/lemma<tag>.../lemma<tag>...$" one word
// a line; a form written with a dot after it ("^Rdo./Rdo.<n>$") that the analyser knows, while
// it does not know the form without the dot, is an abbreviation.
void AddReadings(const std::vector<std::u32string>& lines, const LanguageRules& rules,
                 WordKnowledge& knowledge);

// How often the base forms stand in running text: each text weighs the same, whatever its
// length, and a word with several base forms counts for each a share.
using BaseWordCounts = std::unordered_map<std::u32string, double>;
void CountBaseWords(const std::vector<std::u32string>& lines, const LanguageRules& rules,
                    const WordKnowledge& knowledge, BaseWordCounts& counts);
// The rules' coreBaseWords most common of them become knowledge.core.
void ChooseCore(const BaseWordCounts& counts, const LanguageRules& rules,
                WordKnowledge& knowledge);

struct BuildRequest {
  const LanguageRules* rules = nullptr;
  std::string nameUtf8;  // the language name shown in the menu
  bool truncate = false;  // cut the rarest words to fit rather than refuse
  const WordKnowledge* knowledge = nullptr;  // none: every word counts as a base word
  bool explain = false;                       // fill BuildOutcome::explanation
};

struct BuildOutcome {
  std::string error;  // empty on success
  std::vector<std::string> warnings;
  std::string bytes;  // the whole lexicon file
  std::size_t verdicts[WordVerdictCount] = {};
  std::size_t wordsWritten = 0;
  std::size_t leftOutToFit = 0;  // words that fit the rules but not the limit (--truncate)
  std::size_t byRarity[RarityCount] = {};  // the words of each class that fit the rules
  std::size_t keptByRarity[RarityCount] = {};
  std::string explanation;  // "WORD class kept|left-out|protected" lines, when asked for
};

// A word of the list as the builder keeps it: its lexicon form in a record of its own, no string.
struct ListWord {
  char letters[10];  // a game word has at most 10 (MaxWordLetters)
  uint8_t length;
  uint8_t rarity;  // a Rarity
  std::string_view Letters() const { return {letters, length}; }
};
// In blocks: a list that grows never holds its words twice, as a vector does while it moves them.
using ListWords = std::deque<ListWord>;

// Builds the lexicon from lines given a batch at a time, so that no list is ever held whole: each
// word is kept once, in lexicon form, found again through an index of its own.
class LexiconBuilder {
 public:
  explicit LexiconBuilder(const BuildRequest& request);
  // A name the menu cannot show is known at once; Add and Finish then do nothing more.
  const std::string& Error() const { return outcome_.error; }
  void Add(const std::vector<std::u32string>& lines);
  BuildOutcome Finish();

 private:
  bool Keep(std::string_view letters, Rarity rarity);  // false for a word seen before
  void GrowIndex();

  BuildRequest request_;
  std::string name_;  // in code page 437
  BuildOutcome outcome_;
  ListWords words_;              // in the order of the list
  std::vector<uint32_t> index_;  // open addressing: 1 + the word's place in words_, 0 for none
};

// The lines given at once.
BuildOutcome BuildLexicon(const std::vector<std::u32string>& lines, const BuildRequest& request);

// One line on what was kept and left out.
std::string DescribeOutcome(const BuildOutcome& outcome);

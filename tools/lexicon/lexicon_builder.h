// Turns a word list into a lexicon file: letters per language, the alphabet, the size limit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What counts as a letter of a language and how its list marks proper names.
struct LanguageRules {
  std::string_view code;             // as given to --language
  std::string_view ownName;          // the language's name in its own words, UTF-8
  std::u32string_view extraLetters;  // capital letters kept beside A to Z, in alphabet order
  bool capitalMarksName;             // a word that starts with a capital is a proper name
};

const LanguageRules* FindLanguage(std::string_view code);
std::string KnownLanguageCodes();  // "en, de, ..." for messages

// What happens to one line of the list.
enum class WordVerdict {
  Kept,
  ProperName,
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

struct BuildRequest {
  const LanguageRules* rules = nullptr;
  std::string nameUtf8;  // the language name shown in the menu
  bool truncate = false;
};

struct BuildOutcome {
  std::string error;  // empty on success
  std::vector<std::string> warnings;
  std::string bytes;  // the whole lexicon file
  std::size_t verdicts[WordVerdictCount] = {};
  std::size_t wordsWritten = 0;
  std::size_t leftOutToFit = 0;  // words that fit the rules but not the limit (--truncate)
};

BuildOutcome BuildLexicon(const std::vector<std::u32string>& lines, const BuildRequest& request);

// One line on what was kept and left out.
std::string DescribeOutcome(const BuildOutcome& outcome);

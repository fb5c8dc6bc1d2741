// Measures a lexicon against running text: how many of the text's most common words it holds.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lexicon_builder.h"

// The words of running text with how often each stands there. A word is a run of letters with no
// capital after its first letter; a capital first letter is lowered where capitals mark names
// (sentence starts), so that a spelling checker can tell names from words afterwards. A word the
// text writes more than once, but never with a small first letter (a name, where capitals mark
// names) or never without a dot after it (an abbreviation), is left out: no list may hold it.
std::map<std::u32string, std::size_t> CountTextWords(const std::vector<std::u32string>& lines,
                                                     const LanguageRules& rules);

// The counts of several texts together, each text weighing the same whatever its length: a
// word's count is its share of its text's words, in words per million, summed over the texts (at
// least 1 for a word that stands anywhere).
std::map<std::u32string, std::size_t> WeighTexts(
    const std::vector<std::map<std::u32string, std::size_t>>& texts);

// What the builder's --explain said of one word: its class (1 the protected core) and whether the
// cut kept it.
struct Explained {
  int rarityClass = 0;
  bool kept = false;
};
// "WORD CLASS kept|left-out|protected" lines, keyed by lexicon form (code page 437).
std::unordered_map<std::string, Explained> ReadExplanation(const std::vector<std::string>& lines);

struct RankedWord {
  std::string word;  // lexicon form
  std::size_t count = 0;
};

// The text's words that the spelling checker knows, folded to lexicon form and counted together,
// of 3 to 10 letters, the most common first (ties in lexicon order).
std::vector<RankedWord> CommonWords(const std::map<std::u32string, std::size_t>& counts,
                                    const std::unordered_set<std::u32string>& unknownToChecker,
                                    const LanguageRules& rules);

// The word lines of a lexicon file.
std::unordered_set<std::string> LexiconWords(const std::string& bytes);

// Per cent of the first n common words (all, when fewer) that the lexicon holds.
double Coverage(const std::vector<RankedWord>& common, std::size_t n,
                const std::unordered_set<std::string>& lexicon);

// n words of the lexicon's list spread evenly over it.
std::vector<std::string> SampleWords(const std::string& bytes, std::size_t n);

// A lexicon word as running text writes it: small letters, UTF-8 ("ÅR" is "år").
std::string SmallLetters(std::string_view lexiconWord);

// The ways running text may spell a lexicon word (small letters): the word itself and every word
// with one of its letters replaced by a small letter that folds to the same lexicon form
// ("cancion" is "canción" in text, "averigue" may be "averigüe"), for an analyser to judge.
std::vector<std::u32string> Spellings(std::u32string_view word, const LanguageRules& rules);

// Measures a lexicon against running text: how many of the text's most common words it holds.
#include "lexicon_report.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "rules/cp437.h"

namespace {

bool IsTextLetter(char32_t ch) {
  // The Latin-1 letters from 0xC0 up have two signs among them, × (0xD7) and ÷ (0xF7). Taken as
  // letters, they would join the words on either side into one.
  return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') ||
         (ch >= 0xC0 && ch <= 0x24F && ch != 0xD7 && ch != 0xF7);
}

bool IsUpper(char32_t ch) {
  return (ch >= U'A' && ch <= U'Z') || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7);
}

// In both ranges that IsUpper accepts, the small letter stands 0x20 above its capital: É (0xC9)
// becomes é (0xE9). Any other character comes back unchanged.
char32_t ToLower(char32_t ch) { return IsUpper(ch) ? ch + 0x20 : ch; }

// The word lines of a lexicon file, as views into bytes.
std::vector<std::string_view> WordLines(std::string_view bytes) {
  std::vector<std::string_view> words;
  // The list starts on the line after the one with the first quotation mark; without that mark, or
  // a line break after it, there are no words. The views point into bytes, which must outlive
  // them.
  const std::size_t quote = bytes.find('"');
  if (quote == std::string_view::npos) return words;
  std::size_t at = bytes.find("\r\n", quote);
  if (at == std::string_view::npos) return words;
  at += 2;
  while (at < bytes.size()) {
    std::size_t end = bytes.find("\r\n", at);
    if (end == std::string_view::npos) end = bytes.size();
    words.push_back(bytes.substr(at, end - at));
    // After a final line break this equals bytes.size(), so the loop ends without adding an empty
    // last word.
    at = end + 2;
  }
  return words;
}

}  // namespace

std::map<std::u32string, std::size_t> CountTextWords(const std::vector<std::u32string>& lines,
                                                     const LanguageRules& rules) {
  struct Seen {
    std::size_t count = 0;
    bool inLowerCase = false;  // once at least with a small first letter
    bool withoutDot = false;   // once at least not followed by a dot
  };
  std::map<std::u32string, Seen> seen;
  for (const std::u32string& line : lines) {
    for (std::size_t i = 0; i < line.size();) {
      if (!IsTextLetter(line[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < line.size() && IsTextLetter(line[end])) ++end;
      std::u32string word = line.substr(i, end - i);
      // Moved on before the check below, so that a word skipped for an inner capital is passed
      // over whole.
      i = end;
      if (std::any_of(word.begin() + 1, word.end(), IsUpper)) continue;
      // Read before the next line lowers the letter, since inLowerCase records how the text wrote
      // it.
      const bool capital = IsUpper(word.front());
      if (rules.capitalMarksName) word.front() = ToLower(word.front());
      Seen& one = seen[word];
      ++one.count;
      one.inLowerCase = one.inLowerCase || !capital;
      one.withoutDot = one.withoutDot || end == line.size() || line[end] != U'.';
    }
  }
  std::map<std::u32string, std::size_t> counts;
  for (const auto& [word, one] : seen) {
    const bool name = rules.capitalMarksName && !one.inLowerCase;
    // One sighting proves nothing, so a word seen once stays. "Paris" written twice and never
    // small is dropped where capitals mark names; "etc" seen twice, each time before a dot, is
    // dropped in any language.
    if (one.count >= 2 && (name || !one.withoutDot)) continue;
    counts.emplace(word, one.count);
  }
  return counts;
}

std::map<std::u32string, std::size_t> WeighTexts(
    const std::vector<std::map<std::u32string, std::size_t>>& texts) {
  std::map<std::u32string, double> shares;
  for (const auto& text : texts) {
    std::size_t total = 0;
    for (const auto& [word, count] : text) total += count;
    // Keeps the division below from a zero total; such a text adds nothing to the shares.
    if (total == 0) continue;
    for (const auto& [word, count] : text)
      shares[word] += 1e6 * static_cast<double>(count) / static_cast<double>(total);
  }
  std::map<std::u32string, std::size_t> counts;
  // 3 of 2000 words gives a share of 1500. A share of 0.3 would round to 0, so it is raised to 1
  // and the word stays in the counts.
  for (const auto& [word, share] : shares)
    counts.emplace(word, std::max<std::size_t>(1, static_cast<std::size_t>(share + 0.5)));
  return counts;
}

std::unordered_map<std::string, Explained> ReadExplanation(const std::vector<std::string>& lines) {
  std::unordered_map<std::string, Explained> explained;
  for (const std::string& line : lines) {
    const std::size_t first = line.find(' ');
    // Without a first space, first + 1 wraps round to 0 and this search finds nothing either, so
    // the check below can follow both.
    const std::size_t second = line.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    Explained one;
    one.rarityClass = std::atoi(line.c_str() + first + 1);
    // Only the exact rest of line "left-out" counts as cut; "protected" is kept just as "kept" is.
    one.kept = line.compare(second + 1, std::string::npos, "left-out") != 0;
    explained[Utf8ToCp437(line.substr(0, first))] = one;
  }
  return explained;
}

std::vector<RankedWord> CommonWords(const std::map<std::u32string, std::size_t>& counts,
                                    const std::unordered_set<std::u32string>& unknownToChecker,
                                    const LanguageRules& rules) {
  std::unordered_map<std::string, std::size_t> folded;
  std::string lexiconForm;
  for (const auto& [word, count] : counts) {
    // Looked up before folding, so the checker's list must spell the word exactly as counts does.
    if (unknownToChecker.count(word)) continue;
    if (ConvertWord(word, rules, lexiconForm) != WordVerdict::Kept) continue;
    if (lexiconForm.size() < 3) continue;
    // Spellings that fold to one form add up: if two of them stand 30 and 12 times, the form gets
    // 42.
    folded[lexiconForm] += count;
  }
  std::vector<RankedWord> ranked;
  for (const auto& [word, count] : folded) ranked.push_back({word, count});
  // The hash map has no fixed order; breaking ties by word makes the ranking the same on every
  // run.
  std::sort(ranked.begin(), ranked.end(), [](const RankedWord& a, const RankedWord& b) {
    return a.count != b.count ? a.count > b.count : a.word < b.word;
  });
  return ranked;
}

std::unordered_set<std::string> LexiconWords(const std::string& bytes) {
  std::unordered_set<std::string> words;
  for (std::string_view word : WordLines(bytes)) words.emplace(word);
  return words;
}

double Coverage(const std::vector<RankedWord>& common, std::size_t n,
                const std::unordered_set<std::string>& lexicon) {
  n = std::min(n, common.size());
  if (n == 0) return 0;
  std::size_t held = 0;
  for (std::size_t i = 0; i < n; ++i) held += lexicon.count(common[i].word);
  return 100.0 * static_cast<double>(held) / static_cast<double>(n);
}

std::vector<std::string> SampleWords(const std::string& bytes, std::size_t n) {
  const std::vector<std::string_view> words = WordLines(bytes);
  std::vector<std::string> sample;
  if (words.empty()) return sample;
  n = std::min(n, words.size());
  // Multiplying before dividing spreads the picks over the whole list: 4 of 10 words are those at
  // 0, 2, 5 and 7. As n is at most the list's size, no place is taken twice.
  for (std::size_t i = 0; i < n; ++i) sample.emplace_back(words[i * words.size() / n]);
  return sample;
}

std::string SmallLetters(std::string_view lexiconWord) {
  std::vector<std::u32string> lines;
  std::size_t bad = 0;
  if (!DecodeUtf8Lines(Cp437ToUtf8(lexiconWord), lines, bad) || lines.empty()) return {};
  for (char32_t& ch : lines.front()) ch = ToLower(ch);
  return Utf32ToUtf8(lines.front());
}

std::vector<std::u32string> Spellings(std::u32string_view word, const LanguageRules& rules) {
  std::string target, folded;
  if (ConvertWord(word, rules, target) != WordVerdict::Kept) return {};
  // The small letters beside a to z that may stand at each place of the word.
  std::vector<std::vector<char32_t>> others(word.size());
  std::u32string spelling(word);
  // Tries 160 letters at each place, one place at a time, and keeps those that leave the lexicon
  // form unchanged. The place is then restored, so that the next one is tried against the original
  // word.
  for (std::size_t at = 0; at < word.size(); ++at) {
    for (char32_t letter = 0xE0; letter <= 0x17F; ++letter) {
      if (letter == word[at] || ToLower(letter) != letter) continue;
      spelling[at] = letter;
      if (ConvertWord(spelling, rules, folded) == WordVerdict::Kept && folded == target)
        others[at].push_back(letter);
    }
    spelling[at] = word[at];
  }
  // By now spelling equals word again, so the word itself comes first. Two places are never
  // changed together, which keeps the list to one entry more than the letters found.
  std::vector<std::u32string> spellings{spelling};
  for (std::size_t at = 0; at < word.size(); ++at) {
    for (char32_t letter : others[at]) {
      spelling[at] = letter;
      spellings.push_back(spelling);
    }
    spelling[at] = word[at];
  }
  return spellings;
}

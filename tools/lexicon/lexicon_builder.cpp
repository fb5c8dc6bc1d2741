// Turns a word list into a lexicon file: letters per language, the alphabet, the size limit.
#include "lexicon_builder.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

#include "platform/cp437.h"

namespace {

// Letters beside A to Z that code page 437 has and the language writes as letters of their own.
// clang-format off
constexpr LanguageRules Languages[] = {
    {"en", "English", U"", true},
    {"de", "Deutsch", U"ÄÖÜß", false},  // nouns are capitalised: capitals mark no names
    {"fr", "Français", U"Ç", true},
    {"es", "Español", U"Ñ", true},
    {"it", "Italiano", U"", true},
    {"nl", "Nederlands", U"", true},
    {"sv", "Svenska", U"ÅÄÖ", true},
    {"pt", "Português", U"Ç", true},
};

// Accented capitals and ligatures folded to the plain letters they are written with.
struct Fold {
  char32_t letter;
  std::string_view plain;
};
constexpr Fold Folds[] = {
    {U'À', "A"}, {U'Á', "A"}, {U'Â', "A"}, {U'Ã', "A"}, {U'Ä', "A"}, {U'Å', "A"}, {U'Æ', "AE"},
    {U'Ç', "C"}, {U'È', "E"}, {U'É', "E"}, {U'Ê', "E"}, {U'Ë', "E"}, {U'Ì', "I"}, {U'Í', "I"},
    {U'Î', "I"}, {U'Ï', "I"}, {U'Ð', "D"}, {U'Ñ', "N"}, {U'Ò', "O"}, {U'Ó', "O"}, {U'Ô', "O"},
    {U'Õ', "O"}, {U'Ö', "O"}, {U'Ø', "O"}, {U'Ù', "U"}, {U'Ú', "U"}, {U'Û', "U"}, {U'Ü', "U"},
    {U'Ý', "Y"}, {U'Þ', "TH"}, {U'ß', "SS"}, {U'Ÿ', "Y"}, {U'Œ', "OE"},
    {U'Ā', "A"}, {U'Ă', "A"}, {U'Ą', "A"}, {U'Ć', "C"}, {U'Ĉ', "C"}, {U'Ċ', "C"}, {U'Č', "C"},
    {U'Ď', "D"}, {U'Đ', "D"}, {U'Ē', "E"}, {U'Ĕ', "E"}, {U'Ė', "E"}, {U'Ę', "E"}, {U'Ě', "E"},
    {U'Ĝ', "G"}, {U'Ğ', "G"}, {U'Ġ', "G"}, {U'Ģ', "G"}, {U'Ĥ', "H"}, {U'Ħ', "H"}, {U'Ĩ', "I"},
    {U'Ī', "I"}, {U'Ĭ', "I"}, {U'Į', "I"}, {U'İ', "I"}, {U'Ĳ', "IJ"}, {U'Ĵ', "J"}, {U'Ķ', "K"},
    {U'Ĺ', "L"}, {U'Ļ', "L"}, {U'Ľ', "L"}, {U'Ŀ', "L"}, {U'Ł', "L"}, {U'Ń', "N"}, {U'Ņ', "N"},
    {U'Ň', "N"}, {U'Ō', "O"}, {U'Ŏ', "O"}, {U'Ő', "O"}, {U'Ŕ', "R"}, {U'Ŗ', "R"}, {U'Ř', "R"},
    {U'Ś', "S"}, {U'Ŝ', "S"}, {U'Ş', "S"}, {U'Š', "S"}, {U'Ţ', "T"}, {U'Ť', "T"}, {U'Ŧ', "T"},
    {U'Ũ', "U"}, {U'Ū', "U"}, {U'Ŭ', "U"}, {U'Ů', "U"}, {U'Ű', "U"}, {U'Ų', "U"}, {U'Ŵ', "W"},
    {U'Ŷ', "Y"}, {U'Ź', "Z"}, {U'Ż', "Z"}, {U'Ž', "Z"},
};
// clang-format on

constexpr std::u32string_view Apostrophes = U"'’ʼ`´";
constexpr std::u32string_view Hyphens = U"-‐‑–";
constexpr std::string_view Vowels = "AEIOUY\x8E\x99\x9A\x8F";  // with Ä Ö Ü Å in code page 437
constexpr std::size_t MinWordLetters = 2;
constexpr std::size_t MaxWordLetters = 10;

// In Latin Extended-A most pairs put the capital first; two runs put it second.
bool IsLatinExtendedACapital(char32_t ch) {
  if (ch >= 0x139 && ch <= 0x148) return ch % 2 == 1;
  if (ch >= 0x179 && ch <= 0x17E) return ch % 2 == 1;
  if (ch == 0x138 || ch == 0x149 || ch == 0x17F) return false;  // ĸ, ŉ, ſ have no capital
  return ch % 2 == 0;
}

bool IsCapital(char32_t ch) {
  if (ch >= U'A' && ch <= U'Z') return true;
  if (ch >= 0xC0 && ch <= 0xDE) return ch != 0xD7;  // × is no letter
  if (ch >= 0x100 && ch <= 0x17F) return IsLatinExtendedACapital(ch);
  return ch == 0x178;  // Ÿ
}

char32_t ToCapital(char32_t ch) {
  if (ch >= U'a' && ch <= U'z') return ch - 0x20;
  if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return ch - 0x20;  // ß (DF) has no capital here
  if (ch == 0xFF) return 0x178;
  if (ch == 0x131) return U'I';  // dotless i
  if (ch == 0x17F) return U'S';  // long s
  if (ch >= 0x100 && ch <= 0x17F && !IsLatinExtendedACapital(ch) && ch != 0x138 && ch != 0x149) {
    return ch - 1;
  }
  return ch;
}

const Fold* FindFold(char32_t capital) {
  for (const Fold& fold : Folds) {
    if (fold.letter == capital) return &fold;
  }
  return nullptr;
}

bool Contains(std::u32string_view set, char32_t ch) {
  return set.find(ch) != std::u32string_view::npos;
}

bool HasAny(std::u32string_view word, std::u32string_view set) {
  return std::any_of(word.begin(), word.end(), [set](char32_t ch) { return Contains(set, ch); });
}

// The letters of the language in alphabet order, as code page 437 bytes.
std::string LetterOrder(const LanguageRules& rules) {
  std::string order;
  for (char ch = 'A'; ch <= 'Z'; ++ch) order += ch;
  for (char32_t extra : rules.extraLetters) order += static_cast<char>(UnicodeToCp437(extra));
  return order;
}

std::size_t FileSizeOf(std::size_t nameBytes, std::size_t alphabetBytes, std::size_t wordBytes) {
  return 1 + nameBytes + 2 + 1 + alphabetBytes + 2 + wordBytes;
}

// The words that fit the byte budget, in their list order: the shorter words first, since they are
// found most; the length that no longer fits whole is thinned evenly, so that every initial letter
// keeps some of its words.
std::vector<std::string> WordsThatFit(const std::vector<std::string>& words, std::size_t budget) {
  std::vector<std::size_t> byLength(words.size());
  std::iota(byLength.begin(), byLength.end(), 0);
  std::stable_sort(byLength.begin(), byLength.end(),
                   [&](std::size_t a, std::size_t b) { return words[a].size() < words[b].size(); });
  std::vector<bool> kept(words.size(), false);
  std::size_t used = 0;
  for (std::size_t i = 0; i < byLength.size();) {
    const std::size_t length = words[byLength[i]].size();
    std::size_t end = i;
    while (end < byLength.size() && words[byLength[end]].size() == length) ++end;
    const std::size_t classSize = end - i;
    const std::size_t fitting = std::min(classSize, (budget - used) / (length + 2));
    for (std::size_t j = 0; j < classSize; ++j) {
      if ((j + 1) * fitting / classSize > j * fitting / classSize) kept[byLength[i + j]] = true;
    }
    used += fitting * (length + 2);
    if (fitting < classSize) break;
    i = end;
  }
  std::vector<std::string> result;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (kept[i]) result.push_back(words[i]);
  }
  return result;
}

std::string CheckedName(std::string_view nameUtf8, std::string& error) {
  bool ok = true;
  std::string name = Utf8ToCp437(nameUtf8, &ok);
  if (!ok) {
    error = "the language name \"" + std::string(nameUtf8) +
            "\" has characters that code page 437 lacks";
  } else if (name.size() > MaxNameBytes) {
    error = "the language name \"" + std::string(nameUtf8) + "\" is " +
            std::to_string(name.size()) + " characters long; the menu takes at most " +
            std::to_string(MaxNameBytes);
  } else if (std::any_of(name.begin(), name.end(),
                         [](char ch) { return ch == '"' || static_cast<uint8_t>(ch) < 0x20; })) {
    error = "the language name may hold no double quote and no control character";
  }
  return name;
}

constexpr std::string_view VerdictNames[WordVerdictCount] = {
    "kept",
    "proper names",
    "abbreviations",
    "with apostrophes or hyphens",
    "with other characters",
    "shorter than 2 or longer than 10 letters",
    "duplicates",
};

}  // namespace

const LanguageRules* FindLanguage(std::string_view code) {
  for (const LanguageRules& rules : Languages) {
    if (rules.code == code) return &rules;
  }
  return nullptr;
}

std::string KnownLanguageCodes() {
  std::string codes;
  for (const LanguageRules& rules : Languages) {
    if (!codes.empty()) codes += ", ";
    codes += rules.code;
  }
  return codes;
}

WordVerdict ConvertWord(std::u32string_view word, const LanguageRules& rules, std::string& out) {
  out.clear();
  if (Contains(word, U'.')) return WordVerdict::Abbreviation;
  if (HasAny(word, Apostrophes) || HasAny(word, Hyphens)) return WordVerdict::Punctuation;
  if (word.empty()) return WordVerdict::Length;
  if (rules.capitalMarksName && IsCapital(word.front())) return WordVerdict::ProperName;
  // A capital after the first letter marks an abbreviation ("ABC", "PCs") in every list.
  if (std::any_of(word.begin() + 1, word.end(), IsCapital)) return WordVerdict::Abbreviation;
  for (char32_t ch : word) {
    const char32_t capital = ToCapital(ch);
    if (capital >= U'A' && capital <= U'Z') {
      out += static_cast<char>(capital);
    } else if (Contains(rules.extraLetters, capital)) {
      out += static_cast<char>(UnicodeToCp437(capital));
    } else if (const Fold* fold = FindFold(capital)) {
      out += fold->plain;
    } else {
      out.clear();
      return WordVerdict::OtherCharacter;
    }
  }
  if (out.size() < MinWordLetters || out.size() > MaxWordLetters) {
    out.clear();
    return WordVerdict::Length;
  }
  // The lists hold units and short forms in lower case ("km", "mg", "cf"); no vowel gives them
  // away.
  if (out.find_first_of(Vowels) == std::string::npos) {
    out.clear();
    return WordVerdict::Abbreviation;
  }
  return WordVerdict::Kept;
}

bool DecodeUtf8Lines(std::string_view text, std::vector<std::u32string>& lines,
                     std::size_t& badLine) {
  lines.clear();
  std::u32string line;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead == '\n') {
      if (!line.empty() && line.back() == U'\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      ++i;
      continue;
    }
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    char32_t ch = length == 1   ? lead
                  : length == 2 ? lead & 0x1F
                  : length == 3 ? lead & 0x0F
                                : lead & 0x07;
    bool ok = length != 0 && i + length <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      ok = (next >> 6) == 2;
      ch = (ch << 6) | (next & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || ch < Smallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
      badLine = lines.size() + 1;
      return false;
    }
    line += ch;
    i += length;
  }
  if (!line.empty() && line.back() == U'\r') line.pop_back();
  if (!line.empty()) lines.push_back(line);
  return true;
}

void DecodeLatin1Lines(std::string_view text, std::vector<std::u32string>& lines) {
  lines.clear();
  std::u32string line;
  for (char byte : text) {
    if (byte == '\n') {
      if (!line.empty() && line.back() == U'\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char32_t>(static_cast<uint8_t>(byte));
    }
  }
  if (!line.empty() && line.back() == U'\r') line.pop_back();
  if (!line.empty()) lines.push_back(line);
}

std::string MakeAlphabet(const std::vector<std::string>& words, const LanguageRules& rules) {
  const std::string order = LetterOrder(rules);
  std::vector<std::size_t> counts(order.size(), 0);
  std::size_t total = 0;
  for (const std::string& word : words) {
    for (char ch : word) {
      const std::size_t at = order.find(ch);
      if (at != std::string::npos) {
        ++counts[at];
        ++total;
      }
    }
  }
  if (total == 0) return {};
  // Each letter's share of AlphabetTarget, at least one; what rounding down leaves goes to the
  // largest remainders, the earlier letter first on a tie.
  std::vector<std::size_t> repeats(order.size(), 0);
  std::vector<std::size_t> remainders(order.size(), 0);
  std::size_t placed = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (counts[i] == 0) continue;
    const std::size_t share = counts[i] * AlphabetTarget;
    repeats[i] = std::max<std::size_t>(1, share / total);
    remainders[i] = share / total == 0 ? 0 : share % total;
    placed += repeats[i];
  }
  std::vector<std::size_t> byRemainder(order.size());
  std::iota(byRemainder.begin(), byRemainder.end(), 0);
  std::stable_sort(byRemainder.begin(), byRemainder.end(),
                   [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
  for (std::size_t i = 0; placed < AlphabetTarget && i < byRemainder.size(); ++i) {
    if (counts[byRemainder[i]] == 0) continue;
    ++repeats[byRemainder[i]];
    ++placed;
  }
  std::string alphabet;
  for (std::size_t i = 0; i < order.size(); ++i) alphabet.append(repeats[i], order[i]);
  return alphabet;
}

BuildOutcome BuildLexicon(const std::vector<std::u32string>& lines, const BuildRequest& request) {
  BuildOutcome outcome;
  const std::string name = CheckedName(request.nameUtf8, outcome.error);
  if (!outcome.error.empty()) return outcome;

  std::vector<std::string> words;
  std::unordered_set<std::string> seen;
  std::string converted;
  for (const std::u32string& line : lines) {
    if (line.empty()) continue;
    WordVerdict verdict = ConvertWord(line, *request.rules, converted);
    if (verdict == WordVerdict::Kept && !seen.insert(converted).second)
      verdict = WordVerdict::Duplicate;
    ++outcome.verdicts[static_cast<std::size_t>(verdict)];
    if (verdict == WordVerdict::Kept) words.push_back(converted);
  }
  if (words.empty()) {
    outcome.error = "no word of the list fits the rules of the language";
    return outcome;
  }

  std::size_t wordBytes = 0;
  for (const std::string& word : words) wordBytes += word.size() + 2;
  const std::size_t longestAlphabet = AlphabetTarget + LetterOrder(*request.rules).size();
  const std::size_t fullSize =
      FileSizeOf(name.size(), MakeAlphabet(words, *request.rules).size(), wordBytes);
  if (fullSize > LexiconByteLimit) {
    if (!request.truncate) {
      outcome.error =
          "the lexicon would take " + std::to_string(fullSize) + " bytes, more than the " +
          std::to_string(LexiconByteLimit) +
          " (30 blocks of 49152) the game can load; --truncate keeps the words that fit";
      return outcome;
    }
    const std::size_t before = words.size();
    words = WordsThatFit(words, LexiconByteLimit - FileSizeOf(name.size(), longestAlphabet, 0));
    outcome.leftOutToFit = before - words.size();
    outcome.warnings.push_back("the words fill " + std::to_string(fullSize) +
                               " bytes, more than the " + std::to_string(LexiconByteLimit) +
                               " the game can load: kept " + std::to_string(words.size()) + " of " +
                               std::to_string(before) + ", the shorter words first");
  }

  const std::string alphabet = MakeAlphabet(words, *request.rules);
  std::string& bytes = outcome.bytes;
  bytes += LeadByte;
  bytes += name;
  bytes += "\r\n\"";
  bytes += alphabet;
  bytes += "\r\n";
  for (const std::string& word : words) {
    bytes += word;
    bytes += "\r\n";
  }
  outcome.wordsWritten = words.size();
  return outcome;
}

std::string DescribeOutcome(const BuildOutcome& outcome) {
  std::string text = std::to_string(outcome.wordsWritten) + " words written, " +
                     std::to_string(outcome.bytes.size()) + " bytes; left out of the list:";
  if (outcome.leftOutToFit != 0)
    text += " " + std::to_string(outcome.leftOutToFit) + " to fit the limit,";
  for (std::size_t i = 1; i < WordVerdictCount; ++i) {
    if (outcome.verdicts[i] == 0) continue;
    text += " " + std::to_string(outcome.verdicts[i]) + " " + std::string(VerdictNames[i]) + ",";
  }
  text.pop_back();
  return text;
}

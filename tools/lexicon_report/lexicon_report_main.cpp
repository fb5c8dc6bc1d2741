// talmero-lexicon-report: how many of the common words of running text a lexicon file holds.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "lexicon_report.h"
#include "rules/cp437.h"

namespace {

// Large enough that the share of unknown words measures the list and not the sample: with 2000,
// two lists of the same sources differed by twice the share by where the sample fell.
constexpr std::size_t SampleSize = 20000;

// The 20000 in this text is SampleSize, and the 1000 and 5000 are the limits written out in
// Measure and WriteMissing. The text does not follow when those change, so they have to be changed
// together.
constexpr char Usage[] =
    "usage: talmero-lexicon-report words --language=CODE [--names-from=TEXT]... [--names=LIST]...\n"
    "                              TEXT...\n"
    "       talmero-lexicon-report sample [--size=N] LEXICON\n"
    "       talmero-lexicon-report spellings --language=CODE WORDS\n"
    "       talmero-lexicon-report measure --language=CODE --words=FILE --unknown=FILE\n"
    "                              [--known=FILE]... [--sample-unknown=FILE]\n"
    "                              [--explain=FILE --missing=FILE] LEXICON\n"
    "words: counts the words of the running TEXT files (UTF-8) and prints them, \"count word\"\n"
    "  a line, for a spelling checker to sort out (e.g. `cut -d' ' -f2 | aspell list`); each\n"
    "  file weighs the same, whatever its length (counts in words per million of their file).\n"
    "  --names-from: texts of languages whose capitals mark names; a word they write only with\n"
    "  a capital (and not at a sentence's start) is a name and left out (for German, whose\n"
    "  capitals mark nouns); --names: lists of names (one a line), left out as well.\n"
    "measure: takes those counts (--words) and the words the checker does not know (--unknown),\n"
    "  folds the rest as the lexicon builder does and prints one table row: the LEXICON's words,\n"
    "  its size in bytes, its share of the 1000 and of the 5000 most common words of 3 to 10\n"
    "  letters, and the share of 20000 of its words, spread over the list, that no --known word\n"
    "  list (an independent dictionary's forms, spaces or lines between words) holds and, with\n"
    "  --sample-unknown, that a spelling checker turned down as well. With --explain (what\n"
    "  `talmero-lexicon --explain` wrote when it built LEXICON), writes to --missing, in\n"
    "  Markdown, how many words of each class the cut left out and each of the 5000 most\n"
    "  common words that the LEXICON lacks, with its class, or \"no source\" when no source\n"
    "  of the list holds it.\n"
    "sample: prints those 20000 words (--size: N) in small letters, one a line, for a spelling\n"
    "  checker to judge (e.g. `aspell list`, whose answer --sample-unknown takes; a checker that\n"
    "  also takes compounds, as the Swedish one does, knows more than its list of forms).\n"
    "spellings: prints, for each word of WORDS (such a sample), every way running text may write\n"
    "  it, its letters with or without accents, one a line, for an analyser that knows only\n"
    "  accented forms to judge (e.g. Apertium's `lt-proc`); --known takes the ones it knows.\n";

// Writes to the error stream, so that the words or table row on standard output stay free of
// messages. It returns the exit status, which lets callers end with "return Fail(...)".
int Fail(const std::string& message) {
  std::cerr << "talmero-lexicon-report: error: " << message << "\n";
  return 1;
}

bool Read(const std::string& path, std::string& text) {
  // Binary mode keeps the file's bytes as they are: WordLines looks for "\r\n", and Measure prints
  // the size in bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  // An empty file is no failure: it gives an empty text and true. Only an error while reading
  // gives false here.
  return !in.bad();
}

// UTF-8 lines; a text that is not UTF-8 is read as ISO-8859-1, as old fortune files are.
bool ReadLines(const std::string& path, std::vector<std::u32string>& lines) {
  std::string text;
  if (!Read(path, text)) return false;
  std::size_t bad = 0;
  if (!DecodeUtf8Lines(text, lines, bad)) DecodeLatin1Lines(text, lines);
  return true;
}

// Splits lines at spaces too: an aspell expansion lists a headword's forms on one line.
std::vector<std::u32string> Words(const std::vector<std::u32string>& lines) {
  std::vector<std::u32string> words;
  for (const std::u32string& line : lines) {
    std::size_t at = 0;
    while (at < line.size()) {
      std::size_t end = line.find(U' ', at);
      if (end == std::u32string::npos) end = line.size();
      // Spaces in a row, or one at the start of a line, leave an empty stretch, which is not a
      // word: "a  b" gives "a" and "b".
      if (end > at) words.push_back(line.substr(at, end - at));
      at = end + 1;
    }
  }
  return words;
}

// One decimal, always written out: 66.666 becomes "66.7 %" and 50 becomes "50.0 %".
std::string Percent(double value) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1) << value << " %";
  return out.str();
}

// Gathers the names first, then counts each text by itself, weighs the counts together and prints
// what is not a name. Any file that cannot be read ends the run before the first word is printed.
int CountWords(const LanguageRules& rules, const std::vector<std::string>& texts,
               const std::vector<std::string>& nameTexts,
               const std::vector<std::string>& nameLists) {
  std::vector<std::map<std::u32string, std::size_t>> counts;
  std::vector<std::u32string> lines, more;
  // Names by the texts of a language whose capitals mark them: what those write only so.
  std::set<std::u32string> names;
  for (const std::string& path : nameTexts) {
    if (!ReadLines(path, more)) return Fail("cannot read \"" + path + "\"");
    lines.insert(lines.end(), more.begin(), more.end());
  }
  if (!nameTexts.empty()) {
    // The name texts are counted twice because the loop below compares two kinds of keys: those
    // with their capitals as written, and those with the first letter lowered. Only a key that
    // kept its capital can pass the test small != word.
    const std::map<std::u32string, std::size_t> all = CountTextWords(lines, *FindLanguage("de"));
    const std::map<std::u32string, std::size_t> words = CountTextWords(lines, *FindLanguage("en"));
    for (const auto& [word, count] : all) {
      std::u32string small = word;
      small.front() = small.front() >= U'A' && small.front() <= U'Z' ? small.front() + 0x20
                                                                     : small.front();
      // "Berlin" written twice and never small is missing from words as "berlin", so it becomes a
      // name. Written once, it is still in words, since CountTextWords drops nothing on a single
      // sighting, and so it is not taken for a name.
      if (small != word && !words.count(small)) names.insert(word);
    }
  }
  for (const std::string& path : nameLists) {
    if (!ReadLines(path, more)) return Fail("cannot read \"" + path + "\"");
    // Each line is taken whole, spaces and capitals included, so a list needs one name a line.
    names.insert(more.begin(), more.end());
  }
  for (const std::string& path : texts) {
    if (!ReadLines(path, lines)) return Fail("cannot read \"" + path + "\"");
    // One map for each text, as WeighTexts needs the total of each. It also means that the rules
    // for names and abbreviations in CountTextWords judge each text alone: a word seen once in
    // each of two texts is kept by both.
    counts.push_back(CountTextWords(lines, rules));
  }
  // Names are dropped only after the weighing, so they still count in their text's total and the
  // other words' shares do not rise. The lookup is by exact spelling: an entry "Berlin" does not
  // remove "berlin".
  for (const auto& [word, count] : WeighTexts(counts)) {
    if (!names.count(word)) std::cout << count << ' ' << Utf32ToUtf8(word) << '\n';
  }
  return 0;
}

// The lexicon's words, as a spelling checker reads them: small letters, UTF-8.
int PrintSample(const std::string& lexiconPath, std::size_t size) {
  std::string bytes;
  if (!Read(lexiconPath, bytes)) return Fail("cannot read \"" + lexiconPath + "\"");
  // SampleWords picks by position and not by chance, so Measure finds the same words again when it
  // is given the same lexicon and the same size.
  for (const std::string& word : SampleWords(bytes, size)) {
    std::cout << SmallLetters(word) << '\n';
  }
  return 0;
}

// The words of the files, in lexicon form; with wanted, only those among them. A file is read a
// line at a time: an aspell expansion may be far larger than the memory the report may take.
bool ReadFolded(const std::vector<std::string>& paths, const LanguageRules& rules,
                std::unordered_set<std::string>& words,
                const std::unordered_set<std::string>* wanted = nullptr) {
  std::vector<std::u32string> lines;
  std::string folded;
  for (const std::string& path : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
      std::size_t bad = 0;
      // The encoding is chosen for each line here, while ReadLines chooses it once for the whole
      // file.
      if (!DecodeUtf8Lines(line, lines, bad)) DecodeLatin1Lines(line, lines);
      for (const std::u32string& word : Words(lines)) {
        // Words are compared in lexicon form, so accents and capitals that fold away make no
        // difference. With wanted, the set can never grow beyond the wanted words, however long
        // the files are.
        if (ConvertWord(word, rules, folded) == WordVerdict::Kept &&
            (wanted == nullptr || wanted->count(folded)))
          words.insert(folded);
      }
    }
    // The loop ends in the same way at the end of the file and on a read error; only bad() tells
    // the error apart.
    if (in.bad()) return false;
  }
  return true;
}

// What the cut left out of each class, and the common words the lexicon lacks, with their class.
bool WriteMissing(const std::string& explainPath, const std::string& missingPath,
                  const std::vector<RankedWord>& common,
                  const std::unordered_set<std::string>& lexicon) {
  std::ifstream in(explainPath);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // A file that did not open never reaches its end, so this one check covers a failed opening as
  // well as a reading that broke off.
  if (!in.eof()) return false;
  const std::unordered_map<std::string, Explained> explained = ReadExplanation(lines);
  // Indexed by the class as the explanation writes it, from 1 to RarityCount; place 0 stays
  // unused.
  std::size_t leftOut[RarityCount + 1] = {}, all[RarityCount + 1] = {};
  for (const auto& [word, one] : explained) {
    // Keeps the indexes below inside the arrays. A class that is not a number was read as 0 and is
    // passed over here.
    if (one.rarityClass < 1 || one.rarityClass > static_cast<int>(RarityCount)) continue;
    ++all[one.rarityClass];
    // Adds 1 for a word that was cut and 0 for one that was kept.
    leftOut[one.rarityClass] += !one.kept;
  }
  std::ostringstream text;
  text << "Left out by the cut, class by class:";
  for (std::size_t k = 1; k <= RarityCount; ++k) {
    // The classes are written from 1 but the Rarity values are taken from 0, so class 1 is
    // described by value 0.
    text << (k == 1 ? " " : ", ") << DescribeRarity(static_cast<Rarity>(k - 1)) << " "
         << leftOut[k] << " of " << all[k];
  }
  text << ".\n\nThe 5000 most common words that the list lacks (the 1000 most common in bold):";
  std::size_t missing = 0;
  for (std::size_t i = 0; i < std::min<std::size_t>(common.size(), 5000); ++i) {
    if (lexicon.count(common[i].word)) continue;
    // Both sides use the lexicon form as key; the word is turned into UTF-8 only for the output.
    const auto found = explained.find(common[i].word);
    const std::string word = Cp437ToUtf8(common[i].word);
    // The count of missing words also chooses the separator: a blank before the first, a comma
    // before the others. Bold goes by rank in common, not by place in this list, so the word at
    // index 999 is bold and the one at 1000 is not.
    text << (missing++ == 0 ? " " : ", ") << (i < 1000 ? "**" + word + "**" : word) << " ("
         << (found == explained.end() ? std::string("no source")
                                      : "class " + std::to_string(found->second.rarityClass))
         << ")";
  }
  if (missing == 0) text << " none";
  text << ".\n";
  // Opened only now that the explanation has been read, so a failure there leaves an earlier file
  // at this path as it was.
  std::ofstream out(missingPath, std::ios::binary | std::ios::trunc);
  out << text.str();
  return static_cast<bool>(out);
}

// Reads the word counts, the unknown words and the lexicon, then measures the sample, and prints
// the row last. Any failure on the way returns before that, so no partial row appears.
int Measure(const LanguageRules& rules, const std::string& wordsPath,
            const std::string& unknownPath, const std::vector<std::string>& knownPaths,
            const std::string& sampleUnknownPath, const std::string& explainPath,
            const std::string& missingPath, const std::string& lexiconPath) {
  std::vector<std::u32string> lines;
  if (!ReadLines(wordsPath, lines)) return Fail("cannot read \"" + wordsPath + "\"");
  std::map<std::u32string, std::size_t> counts;
  for (const std::u32string& line : lines) {
    const std::size_t space = line.find(U' ');
    if (space == std::u32string::npos) continue;
    std::size_t count = 0;
    // Builds the number digit by digit, "120 house" giving 1, 12 and 120. Everything before the
    // space has to be a digit, as CountWords prints it.
    for (std::size_t i = 0; i < space; ++i) count = count * 10 + (line[i] - U'0');
    // Adds rather than sets, so a word that stands on several lines gets the sum of its counts.
    counts[line.substr(space + 1)] += count;
  }
  if (!ReadLines(unknownPath, lines)) return Fail("cannot read \"" + unknownPath + "\"");
  const std::vector<std::u32string> unknownWords = Words(lines);
  const std::unordered_set<std::u32string> unknown(unknownWords.begin(), unknownWords.end());
  std::string bytes;
  if (!Read(lexiconPath, bytes)) return Fail("cannot read \"" + lexiconPath + "\"");
  const std::unordered_set<std::string> lexicon = LexiconWords(bytes);
  const std::vector<RankedWord> common = CommonWords(counts, unknown, rules);

  // Always SampleSize words, whatever --size says. The --sample-unknown answer has to come from a
  // sample of this size and this lexicon, or sampled words that were never put to the checker
  // would pass as accepted.
  const std::vector<std::string> sample = SampleWords(bytes, SampleSize);
  const std::unordered_set<std::string> sampled(sample.begin(), sample.end());
  std::unordered_set<std::string> known, turnedDown;
  // Only words of the sample matter here, so the sample is the filter that keeps a huge dictionary
  // small in memory. Without --known files the set stays empty.
  if (!ReadFolded(knownPaths, rules, known, &sampled)) return Fail("cannot read a --known list");
  const bool checked = !sampleUnknownPath.empty();
  if (checked && !ReadFolded({sampleUnknownPath}, rules, turnedDown))
    return Fail("cannot read \"" + sampleUnknownPath + "\"");
  std::string sampleColumn = "-";
  // With neither a word list nor a checker's answer there is nothing to measure against, and the
  // column stays "-" rather than showing a share.
  if (!knownPaths.empty() || checked) {
    // A word is a stranger when no known list holds it and, if a checker was asked, it turned the
    // word down too. Either source is enough to clear a word. With 20000 words and 500 strangers
    // the column reads "2.5 % (500 of 20000)".
    std::size_t strangers = 0;
    for (const std::string& word : sample)
      strangers += known.count(word) == 0 && (!checked || turnedDown.count(word) != 0);
    // An empty lexicon gives an empty sample, which is shown as 0.0 % instead of being divided by
    // zero.
    sampleColumn = Percent(sample.empty() ? 0.0 : 100.0 * strangers / sample.size()) + " (" +
                   std::to_string(strangers) + " of " + std::to_string(sample.size()) + ")";
  }
  if (!explainPath.empty() && !WriteMissing(explainPath, missingPath, common, lexicon))
    return Fail("cannot read \"" + explainPath + "\" or write \"" + missingPath + "\"");
  // Rounds up, so a block that is only begun counts in full: 49152 bytes are 1 block and 49153 are
  // 2.
  const std::size_t blocks = (bytes.size() + 49151) / 49152;
  // lexicon.size() counts different words, as the set merges repeated lines. The last column shows
  // how many words the 5000 share really rests on when the text has fewer.
  std::cout << "| " << rules.code << " | " << lexicon.size() << " | " << bytes.size() << " ("
            << blocks << " blocks) | " << Percent(Coverage(common, 1000, lexicon)) << " | "
            << Percent(Coverage(common, 5000, lexicon)) << " | " << sampleColumn << " | "
            << std::min<std::size_t>(common.size(), 5000) << " of " << common.size() << " |\n";
  return 0;
}

int PrintSpellings(const LanguageRules& rules, const std::string& wordsPath) {
  std::vector<std::u32string> lines;
  if (!ReadLines(wordsPath, lines)) return Fail("cannot read \"" + wordsPath + "\"");
  // A word that does not convert to a lexicon form has no spellings and prints nothing, so the
  // output does not run line for line with the input.
  for (const std::u32string& word : Words(lines)) {
    for (const std::u32string& spelling : Spellings(word, rules))
      std::cout << Utf32ToUtf8(spelling) << '\n';
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The usage text goes to standard output in both cases, but a call without arguments counts as
  // an error and returns 1.
  if (argc < 2 || std::string(argv[1]) == "--help") {
    std::cout << Usage;
    return argc < 2 ? 1 : 0;
  }
  const std::string mode = argv[1];
  std::string language, wordsPath, unknownPath, sampleUnknownPath, explainPath, missingPath;
  std::vector<std::string> known, files, nameTexts, nameLists;
  std::size_t sampleSize = SampleSize;
  // Starts at 2, after the program's name and the mode. Options and files may come in any order; a
  // repeated option overwrites the earlier value, except for --names-from, --names and --known,
  // which collect.
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // rfind with position 0 can only match at the start, so this tests for a prefix. The number
    // given to substr is that prefix's length, 11 for "--language=", and has to change with it.
    if (arg.rfind("--language=", 0) == 0) {
      language = arg.substr(11);
    } else if (arg.rfind("--words=", 0) == 0) {
      wordsPath = arg.substr(8);
    } else if (arg.rfind("--unknown=", 0) == 0) {
      unknownPath = arg.substr(10);
    } else if (arg.rfind("--sample-unknown=", 0) == 0) {
      sampleUnknownPath = arg.substr(17);
    } else if (arg.rfind("--explain=", 0) == 0) {
      explainPath = arg.substr(10);
    } else if (arg.rfind("--missing=", 0) == 0) {
      missingPath = arg.substr(10);
    } else if (arg.rfind("--names-from=", 0) == 0) {
      nameTexts.push_back(arg.substr(13));
    } else if (arg.rfind("--names=", 0) == 0) {
      nameLists.push_back(arg.substr(8));
    } else if (arg.rfind("--size=", 0) == 0) {
      // Text that is no number gives 0, which the test for the sample mode below does not accept.
      sampleSize = std::strtoul(arg.c_str() + 7, nullptr, 10);
    } else if (arg.rfind("--known=", 0) == 0) {
      known.push_back(arg.substr(8));
    } else if (arg.rfind("--", 0) == 0) {
      // Has to come after all the known options, since each of them starts with "--" as well.
      return Fail("unknown option " + arg + " (see --help)");
    } else {
      files.push_back(arg);
    }
  }
  // Handled before the language is looked up, because printing a sample needs no language rules.
  if (mode == "sample" && files.size() == 1 && sampleSize > 0)
    return PrintSample(files.front(), sampleSize);
  const LanguageRules* rules = FindLanguage(language);
  if (rules == nullptr) return Fail("--language is needed: one of " + KnownLanguageCodes());
  if (mode == "words") return CountWords(*rules, files, nameTexts, nameLists);
  if (mode == "spellings" && files.size() == 1) return PrintSpellings(*rules, files.front());
  if (mode == "measure" && files.size() == 1 && !wordsPath.empty() && !unknownPath.empty())
    return Measure(*rules, wordsPath, unknownPath, known, sampleUnknownPath, explainPath,
                   missingPath, files.front());
  // Reached by an unknown mode, a wrong number of files, or measure without --words or --unknown.
  return Fail("see --help");
}

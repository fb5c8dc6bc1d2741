// Fuzzes the word-list files: the language menu lists a file by the name on its first line or
// leaves it out, the load keeps the file's bytes in blocks or refuses the file, and IsWord answers
// exactly as a byte-by-byte walk over the word list does.
//
// Input: three bytes of layout (the size to pad to, the filler and where it goes, an offset from
// that size), then the file's bytes. Padding makes the fuzzed bytes meet a block boundary or the
// size limit; files left as they are are picked from the language menu first.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "lexicon/language_menu.h"
#include "lexicon/lexicon_store.h"
#include "platform/graph.h"
#include "platform/machine.h"
#include "support/test_session.h"

namespace {

// The game's language menu and loaded word list of each run.
Languages TestLanguages;
Lexicon TestLexicon;

constexpr char FileName[] = "TALFUZZ.LEX";
constexpr std::string_view ScreenFiles[] = {"EGAVGA.BGI", "TRIP.CHR"};
constexpr std::size_t HeadBytes = 20;  // the menu reads the name from the first 20 bytes
constexpr uint32_t BlockSize = 49152;
constexpr uint32_t MostBytes = 30 * BlockSize;
constexpr std::size_t LineRoom = 255;  // a line is compared by its first 255 bytes

// Fillers that keep to the format wherever they are put: free text, word lines, bare line ends.
constexpr std::string_view Fillers[] = {"x", "ZZZ\r\n", "\r", "\r\n", "Q\r"};

constexpr std::size_t LayoutBytes = 3;

// The size to pad to, by the first layout byte: none (a quarter of the files, picked from the
// menu), the first or the second block boundary, or the limit (rarely: the index of a full list
// takes long to build).
constexpr uint32_t PadTargets[16] = {0,         0,         0,         0,
                                     BlockSize, BlockSize, BlockSize, BlockSize,
                                     BlockSize, BlockSize, 2 * BlockSize, 2 * BlockSize,
                                     2 * BlockSize, 2 * BlockSize, 2 * BlockSize, MostBytes};

bool ThroughMenu(const uint8_t* data, std::size_t size) {
  return size < LayoutBytes || PadTargets[data[0] % 16] == 0;
}

// The file the input stands for.
std::string FileOf(const uint8_t* data, std::size_t size) {
  if (size < LayoutBytes) return std::string(reinterpret_cast<const char*>(data), size);
  std::string rest(reinterpret_cast<const char*>(data + LayoutBytes), size - LayoutBytes);
  const uint32_t target = PadTargets[data[0] % 16];
  const int offset = int{data[2]} - 128;
  const int64_t length = int64_t{target} + offset - static_cast<int64_t>(rest.size());
  if (target == 0 || length <= 0) return rest;
  const std::string_view filler = Fillers[data[1] % std::size(Fillers)];
  std::string padding(filler);
  while (padding.size() < static_cast<std::size_t>(length)) padding += padding;
  padding.resize(static_cast<std::size_t>(length));
  // The filler goes in at a place the input chooses: before the alphabet or among the words.
  const std::size_t at = (data[1] / std::size(Fillers) % 7) * rest.size() / 6;
  rest.insert(at, padding);
  return rest;
}

// What the load must make of the file, found here by plain searches over its bytes.
struct Expected {
  bool loads = false;
  std::size_t alphabetStart = 0, alphabetEnd = 0;  // the alphabet's CR at alphabetEnd
};

Expected ExpectedLoad(const std::string& file) {
  Expected expected;
  if (file.size() > MostBytes) return expected;
  const std::string_view first = std::string_view(file).substr(0, BlockSize);
  const std::size_t quote = first.find('"');
  if (quote == std::string_view::npos) return expected;
  const std::size_t cr = first.find('\r', quote + 1);
  if (cr == std::string_view::npos || cr == quote + 1) return expected;
  return {true, quote + 1, cr};
}

// The word list's lines as the game defines its walk: the list starts two bytes after the
// alphabet's CR; a line runs to the next CR or to the end of the data and is compared by its
// first 255 bytes; the byte after each CR is skipped whatever it is.
struct Line {
  std::size_t begin, end;  // end: just past its CR, or the end of the data
  std::string_view compared;
};

std::vector<Line> LinesOf(std::string_view file, std::size_t alphabetEnd) {
  std::vector<Line> lines;
  std::size_t at = alphabetEnd + 2;
  while (at < file.size()) {
    const std::size_t begin = at;
    const std::size_t cr = file.find('\r', at);
    at = cr == std::string_view::npos ? file.size() : cr;
    const std::string_view text = file.substr(begin, at - begin);
    if (at < file.size()) ++at;  // the CR
    lines.push_back({begin, at, text.substr(0, LineRoom)});
    ++at;  // the byte after the CR, whatever it is
  }
  return lines;
}

// Asks a word at most once; a full-size list is walked for fewer words, to keep the fuzzer quick.
class Questions {
 public:
  explicit Questions(std::size_t fileSize) : room_(fileSize > 4 * BlockSize ? 12 : 160) {}
  void Ask(const std::string& word) {
    if (asked_.size() < room_) asked_.insert(word.substr(0, LineRoom));
  }
  const std::set<std::string>& Asked() const { return asked_; }

 private:
  std::size_t room_;
  std::set<std::string> asked_;
};

// Words worth asking about: the empty word, one with a CR, the alphabet's letters, then the lines
// across a block boundary, the first and the last lines, each with its near misses.
std::set<std::string> WordsToAsk(const std::string& file, const Expected& expected,
                                 const std::vector<Line>& lines) {
  Questions questions(file.size());
  for (const char* word : {"", "\r", "A"}) questions.Ask(word);
  const std::string alphabet =
      file.substr(expected.alphabetStart, expected.alphabetEnd - expected.alphabetStart);
  questions.Ask(alphabet);
  for (std::size_t i = 0; i < alphabet.size() && i < 4; ++i) questions.Ask(alphabet.substr(i, 1));
  auto askAbout = [&](const Line& of) {
    const std::string line(of.compared);
    questions.Ask(line);
    if (!line.empty()) {
      questions.Ask(line.substr(0, line.size() - 1));
      questions.Ask(line.substr(1));
      std::string changed = line;
      changed[0] = static_cast<char>(changed[0] ^ 1);
      questions.Ask(changed);
    }
    questions.Ask(line + "A");
    questions.Ask(line + '\r');
  };
  for (const Line& line : lines) {
    if (line.begin / BlockSize != (line.end - 1) / BlockSize) askAbout(line);
  }
  for (std::size_t i = 0; i < lines.size() && i < 24; ++i) askAbout(lines[i]);
  for (std::size_t i = lines.size() - std::min<std::size_t>(lines.size(), 8); i < lines.size(); ++i)
    askAbout(lines[i]);
  return questions.Asked();
}

// The name the language menu lists the file by: offset 1 up to a CR within the first 20 bytes;
// nothing when there is no such CR (the file is left out).
std::optional<std::string_view> ListedName(std::string_view file) {
  const std::string_view head = file.substr(0, HeadBytes);
  const std::size_t cr = head.find('\r', 1);
  if (head.size() < 2 || cr == std::string_view::npos) return std::nullopt;
  return head.substr(1, cr - 1);
}

// Picks the file from the language menu, the only one there, with Enter.
void PickFromMenu(std::string_view file) {
  int16_t driver = Detect, graphMode = 0;
  InitGraph(driver, graphMode, "");
  Require(GraphResult() == grOk, "the screen opens from the scratch directory's driver");
  Require(SelectLanguage(TestLanguages, TestPlayer(), TestStyle, TestClock) == 1, "the only word list is the one picked");
  Require(TestLanguages.LexiconCount == 1 && TestLanguages.LexiconFileNames[1].View() == FileName, "the menu lists the file");
  Require(
      TestLanguages.LanguageNames[1].View() == *ListedName(file) && TestLanguages.CurrentLanguage.View() == *ListedName(file),
      "the menu lists the file by the name on its first line");
}

bool IsWordOf(const std::string& text) {
  CountedString<255> word;
  word.Assign(text);
  return IsWord(TestLexicon, word);
}

void CheckStore(const std::string& file, const Expected& expected) {
  Require(TestLexicon.AlphabetStart == expected.alphabetStart, "TestLexicon.AlphabetStart follows the first double quote");
  Require(TestLexicon.AlphabetLength == expected.alphabetEnd - expected.alphabetStart,
          "TestLexicon.AlphabetLength runs up to the next CR");
  std::size_t at = 0;
  for (int k = 1; k <= LexiconBlockSlots; ++k) {
    const std::size_t size = std::min<std::size_t>(BlockSize, file.size() - at);
    Require(TestLexicon.LexiconStore[k].size == size, "every block but the last holds 49152 bytes");
    if (size == 0) continue;
    Require(std::memcmp(TestLexicon.LexiconStore[k].bytes, file.data() + at, size) == 0,
            "the blocks hold the file's bytes in order");
    at += size;
  }
}

void CheckLookups(const std::string& file, const Expected& expected) {
  const std::vector<Line> lines = LinesOf(file, expected.alphabetEnd);
  std::unordered_set<std::string_view> listed;
  for (const Line& line : lines) listed.insert(line.compared);
  for (const std::string& word : WordsToAsk(file, expected, lines)) {
    Require(IsWordOf(word) == (listed.count(word) == 1),
            "IsWord answers as the byte-by-byte walk over the word list");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchDirectory(argc, argv, ScreenFiles);
  QuietenTextScreen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string file = FileOf(data, size);
  WriteWholeFile(FileName, file);
  const bool throughMenu = ThroughMenu(data, size);
  Expected expected = ExpectedLoad(file);
  if (throughMenu && !ListedName(file)) expected.loads = false;  // no word list to pick
  bool checked = false;
  MachineOptions options;
  options.mouse = false;
  const int exitCode = RunHeadless(
      throughMenu ? "key Enter\n" : "",
      [&] {
        TestLanguages = Languages{};
        ClearLexiconStore(TestLexicon);
        if (throughMenu) {
          PickFromMenu(file);
        } else {
          TestLanguages.LexiconFileNames[1].Assign(FileName);
          TestLanguages.LexiconCount = 1;
        }
        LoadLexicon(TestLexicon, TestClock, std::string(TestLanguages.LexiconFileNames[1].View()));
        CheckStore(file, expected);
        CheckLookups(file, expected);
        checked = true;
      },
      options);
  Require(exitCode == (expected.loads ? 0 : 1), "a file the game can't use ends the run with 1");
  Require(checked == expected.loads, "every loaded file was checked");
  TestLexicon = Lexicon{};  // the run gave the blocks back
  return 0;
}

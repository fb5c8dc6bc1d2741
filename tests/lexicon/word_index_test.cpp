// The word index: the walk letter by letter, and IsWord through it against the byte-by-byte scan.
#include "rules/word_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "lexicon/lexicon_fixture.h"
#include "lexicon/lexicon_store.h"

namespace {

// The node a start leads to, or NoNode.
WordIndex::Node Walk(const WordIndex& index, std::string_view start) {
  WordIndex::Node node = WordIndex::Root;
  for (char letter : start) {
    node = index.Child(node, static_cast<uint8_t>(letter));
    if (node == WordIndex::NoNode) break;
  }
  return node;
}

CountedString<255> Counted(std::string_view text) {
  CountedString<255> word;
  word.Assign(text);
  return word;
}

}  // namespace

TEST(WordIndexTest, WalksTheStartsOfLinesLetterByLetter) {
  // Out of order, a repeat, and a word split between two blocks ("CA" | "RT").
  const std::string list = LexiconBytes("Test", "ACRST", {"CAT", "CATS", "ACT", "CAT", "CART"});
  const std::size_t split = list.find("CART") + 2;
  const std::string_view blocks[] = {std::string_view(list).substr(0, split),
                                     std::string_view(list).substr(split)};
  WordIndex index;
  index.Build(blocks, static_cast<uint32_t>(list.find('\r', list.find('"'))));
  const struct {
    const char* start;
    bool leads;     // some line starts so
    bool endsLine;  // and one ends there
  } cases[] = {
      {"", true, false},       {"C", true, false},   {"CA", true, false},  {"CAT", true, true},
      {"CATS", true, true},    {"CAR", true, false}, {"CART", true, true}, {"ACT", true, true},
      {"CATSS", false, false}, {"T", false, false},  {"AC", true, false},  {"CRT", false, false},
  };
  for (const auto& c : cases) {
    const WordIndex::Node node = Walk(index, c.start);
    EXPECT_EQ(node != WordIndex::NoNode, c.leads) << c.start;
    if (node != WordIndex::NoNode) {
      EXPECT_EQ(index.EndsLine(node), c.endsLine) << c.start;
    }
    EXPECT_EQ(index.Holds(c.start), c.endsLine) << c.start;
  }
  // One node per distinct start: the root, A AC ACT, C CA CAR CART CAT CATS.
  EXPECT_EQ(index.NodeCount(), 10u);
}

TEST(WordIndexTest, EmptyOrClearedIndexHoldsNothing) {
  WordIndex index;
  EXPECT_FALSE(index.Holds(""));
  const std::string list = "*Test\r\n\"AB\r\n";
  const std::string_view blocks[] = {list};
  index.Build(blocks, static_cast<uint32_t>(list.size() - 2));
  EXPECT_FALSE(index.Holds(""));
  EXPECT_EQ(index.Child(WordIndex::Root, 'A'), WordIndex::NoNode);
  index.Clear();
  EXPECT_FALSE(index.Holds("A"));
}

class WordIndexLookupTest : public LexiconTest {};

// Random lists of random bytes (CR, LF, NUL and the quote among them) with every kind of line end,
// long lines, and sizes at and across block boundaries: IsWord answers as the list's lines say for
// every line and for strings near them, and as the byte-by-byte scan for a sample of them.
TEST_F(WordIndexLookupTest, AgreesWithTheScanOnRandomLists) {
  std::mt19937 random(20261224);
  const std::string_view letters("AB\r\n\0\xFF \"", 8);
  const std::string_view ends[] = {"\r\n", "\r", "\n", "\r\r", "\r\r\n", "\r\n\r", "\r\r\r"};
  const std::size_t sizes[] = {300, 49151, 49152, 49153, 49154, 98304, 98305};
  for (int round = 0; round < 16; ++round) {
    std::string bytes = LexiconBytes("Test", "AB", {});
    const std::size_t size = round < 7 ? sizes[round] : 49152 + random() % 60000 - 30000;
    while (bytes.size() < size) {
      const std::size_t length = random() % 16 == 0 ? random() % 300 : random() % 12;
      for (std::size_t i = 0; i < length; ++i) {
        bytes += random() % 8 == 0 ? letters[random() % letters.size()] : "AB"[random() % 2];
      }
      bytes += ends[random() % 4 == 0 ? random() % std::size(ends) : 0];
    }
    bytes.resize(size);
    directory.Write("TALTEST.LEX", bytes);
    const std::vector<std::string> entries = EntriesOf(bytes);
    const std::unordered_set<std::string> inList(entries.begin(), entries.end());
    std::vector<std::string> probes(entries.begin(), entries.end());
    for (const std::string& entry : entries) {
      probes.push_back(entry + "A");
      if (entry.empty()) continue;
      probes.push_back(entry.substr(1));
      probes.push_back(entry.substr(0, entry.size() - 1));
      std::string changed = entry;
      changed[random() % changed.size()] = letters[random() % letters.size()];
      probes.push_back(changed);
    }
    for (int i = 0; i < 50; ++i) {
      std::string noise;
      for (std::size_t n = random() % 6; n > 0; --n) noise += letters[random() % letters.size()];
      probes.push_back(noise);
    }
    int disagreements = 0;
    auto disagree = [&](const std::string& probe, bool expected, const char* by) {
      if (++disagreements <= 5) {
        ADD_FAILURE() << "round " << round << " (" << size << " bytes): a " << probe.size()
                      << "-byte string is " << (expected ? "" : "not ") << "a line, " << by;
      }
    };
    EXPECT_EQ(LoadAndCheck("TALTEST.LEX",
                           [&] {
                             for (std::size_t i = 0; i < probes.size(); ++i) {
                               const std::string& probe = probes[i];
                               if (probe.size() > 255) continue;
                               const bool expected = inList.count(probe) != 0;
                               if (IsWord(TestLexicon, Counted(probe)) != expected)
                                 disagree(probe, expected, "index");
                               // The scan walks the whole list: a sample of the probes.
                               if (i % 97 == 0 && IsWordByScan(TestLexicon, Counted(probe)) != expected) {
                                 disagree(probe, expected, "scan");
                               }
                             }
                           }),
              0);
    EXPECT_EQ(disagreements, 0);
  }
}

// A word list from its bytes alone: the reasons it is refused, its alphabet and name, and the
// index answering as the defined byte-by-byte scan, across block boundaries.
#include "rules/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lexicon_bytes.h"

namespace {

std::string ProblemOf(std::string bytes) {
  std::string problem;
  EXPECT_FALSE(WordList::FromBytes(std::move(bytes), problem).has_value());
  return problem;
}

}  // namespace

TEST(WordList, RefusesBytesWithoutAUsableAlphabetOrTooMany) {
  EXPECT_EQ(ProblemOf("*Nothing\r\nWORD\r\n"),
            "has no alphabet line: no double quote in its first 49152 bytes.");
  EXPECT_EQ(ProblemOf("*Open\r\n\"ABC"),
            "has no end to its alphabet line within its first 49152 bytes.");
  EXPECT_EQ(ProblemOf("*Empty\r\n\"\r\nA\r\n"),
            "has an empty alphabet: no letter after its double quote.");
  EXPECT_EQ(ProblemOf(""), "has no alphabet line: no double quote in its first 49152 bytes.");
  // A quote only in block 2 does not count.
  EXPECT_EQ(ProblemOf(std::string(WordListBlockSize, 'x') + "\"AB\r\n"),
            "has no alphabet line: no double quote in its first 49152 bytes.");
  EXPECT_EQ(ProblemOf(std::string(MaxWordListBytes + 1, '"')),
            "is too large: 1474561 bytes, more than the 1474560 (30 blocks of 49152 bytes) a word "
            "list may hold.");
}

TEST(WordList, KnowsItsAlphabetNameAndWords) {
  std::string problem;
  const auto list =
      WordList::FromBytes(LexiconBytes("English", "ABCDE", {"AB", "BAD", "CAB"}), problem);
  ASSERT_TRUE(list) << problem;
  EXPECT_EQ(list->Alphabet(), "ABCDE");
  EXPECT_EQ(list->LanguageName(), "English");
  for (const char* word : {"AB", "BAD", "CAB"}) EXPECT_TRUE(list->IsWord(word)) << word;
  for (const char* word : {"A", "BA", "CABS", "", "English", "ABCDE"}) {
    EXPECT_FALSE(list->IsWord(word)) << word;
    EXPECT_FALSE(list->IsWordByScan(word)) << word;
  }
}

TEST(WordList, AnswersAsTheScanAcrossBlockBoundaries) {
  // Words placed so that one straddles the first block boundary, and a CR falls as its last byte.
  std::vector<std::string> words;
  std::string bytes = LexiconBytes("Edge", "AB", {});
  for (int n = 0; bytes.size() < WordListBlockSize + 40; ++n) {
    std::string word = "A" + std::to_string(n);
    bytes += word + "\r\n";
    words.push_back(word);
  }
  std::string problem;
  const auto list = WordList::FromBytes(bytes, problem);
  ASSERT_TRUE(list) << problem;
  ASSERT_EQ(list->Blocks().size(), 2u);
  // The scan is slow: the first words, every 97th, and the last hundred, which cross the boundary.
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k > 10 && k % 97 != 0 && k + 100 < words.size()) continue;
    EXPECT_TRUE(list->IsWord(words[k])) << words[k];
    EXPECT_TRUE(list->IsWordByScan(words[k])) << words[k];
  }
  // The scan skips the byte after each CR whatever it is, and the index reads the same way.
  const auto odd = WordList::FromBytes("*X\r\n\"A\r\nAB\rXCD\r\n", problem);
  ASSERT_TRUE(odd);
  for (const char* word : {"AB", "CD", "XCD", "D"}) {
    EXPECT_EQ(odd->IsWord(word), odd->IsWordByScan(word)) << word;
  }
}

TEST(WordList, HasNoNameWhenTheFirstLineIsLongerThanTheMenuReads) {
  std::string problem;
  const auto list =
      WordList::FromBytes("*A name much too long for the menu\r\n\"AB\r\nAB\r\n", problem);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->LanguageName(), "");
}

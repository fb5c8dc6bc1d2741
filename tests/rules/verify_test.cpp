// Recorded games recomputed by the rules: a game as played holds with its words and score, and a
// game changed in one place fails at that place, with the move and the reason.
#include "rules/verify.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rules/record_fixture.h"
#include "rules/rules.h"

namespace {

const RecordFixture& Fixture() {
  static const RecordFixture fixture;
  return fixture;
}

Verification Verify(const GameRecord& record) {
  return VerifyGame(record, Fixture().list, Fixture().hash);
}

// The first seed whose board holds at least words words of the fixture in mode.
uint32_t SeedWithWords(int16_t mode, std::size_t words) {
  for (uint32_t seed = 1;; ++seed) {
    if (Fixture().Played(mode, seed, words).words == static_cast<int32_t>(words)) return seed;
  }
}

// The first pick of the second word: a move well inside the game.
std::size_t SecondWordStart(const GameRecord& record) {
  for (std::size_t k = 0; k < record.moves.size(); ++k) {
    if (record.moves[k].clockRead) return k + 1;
  }
  return 0;
}

}  // namespace

TEST(VerifyGame, AGameAsPlayedHoldsInEveryMode) {
  for (int16_t mode = 0; mode < ModeCount; ++mode) {
    const GameRecord record = Fixture().Played(mode, SeedWithWords(mode, 4), 4);
    const Verification result = Verify(record);
    EXPECT_TRUE(result.holds) << ModeTable[mode].label << ": move " << result.badMove << ": "
                              << result.reason;
    EXPECT_EQ(result.score, *record.score);
    EXPECT_EQ(result.words.size(), 4u);
    EXPECT_TRUE(result.ended);
  }
}

TEST(VerifyGame, AChangeInOnePlaceFailsThere) {
  const int16_t mode = 2;  // BagoVex: only a neighbour of the last cell may follow
  const GameRecord played = Fixture().Played(mode, SeedWithWords(mode, 3), 3);
  ASSERT_TRUE(Verify(played).holds);
  const std::size_t second = SecondWordStart(played);  // 0-based index of its first pick
  const struct {
    const char* what;
    std::function<void(GameRecord&)> change;
    int badMove;  // 1-based; 0: the head or the result
    const char* reason;
  } cases[] = {
      {"a cell off the board",
       [&](GameRecord& r) {
         r.moves[second].move.cell = {6, 1};
       },
       static_cast<int>(second + 1), "is not on the board"},
      {"a cell the rule refuses",
       [&](GameRecord& r) {
         const Cell first = r.moves[second].move.cell;
         r.moves[second + 1].move.cell = {static_cast<int16_t>(first.column > 2 ? 1 : 5),
                                     static_cast<int16_t>(first.row > 3 ? 1 : 7)};
       },
       static_cast<int>(second + 2), "rule does not let cell"},
      {"a tick after time ran out",
       [&](GameRecord& r) {
         for (std::size_t k = second; k < r.moves.size(); ++k) r.moves[k].tick += 5000;
       },
       static_cast<int>(second + 1), "after the time was up"},
      {"ticks running backwards", [&](GameRecord& r) { r.moves[second].tick = 1; },
       static_cast<int>(second + 1), "ticks never run backwards"},
      {"a clock read more than the clock could show",
       [&](GameRecord& r) { *r.moves[second - 1].clockRead += 1; }, static_cast<int>(second),
       "the clock cannot have read"},
      {"an accepted word without its read",
       [&](GameRecord& r) { r.moves[second - 1].clockRead.reset(); }, static_cast<int>(second),
       "has no clock read"},
      {"a read on a pick", [&](GameRecord& r) { r.moves[second].clockRead = 5; },
       static_cast<int>(second + 1), "only an accepted word reads the clock"},
      {"a take-back with nothing chosen",
       [&](GameRecord& r) {
         r.moves.insert(r.moves.begin() + static_cast<long>(second),
                        {{Move::Kind::TakeBack, {}}, r.moves[second].tick, std::nullopt, std::nullopt, 0});
       },
       static_cast<int>(second + 1), "no letter to take back"},
      {"the score", [&](GameRecord& r) { *r.score += 1; }, 0, "the result claims"},
      {"the number of words", [&](GameRecord& r) { *r.words += 1; }, 0, "the result claims"},
      {"the board", [&](GameRecord& r) { r.board.letters[1][1] ^= 1; }, 0, "the board is not"},
      {"the seed", [&](GameRecord& r) { r.seed += 1; }, 0, "the board is not"},
      {"the word list", [&](GameRecord& r) { r.wordListHash[0] ^= 1; }, 0, "another word list"},
  };
  for (const auto& c : cases) {
    GameRecord changed = played;
    c.change(changed);
    const Verification result = Verify(changed);
    EXPECT_FALSE(result.holds) << c.what;
    EXPECT_EQ(result.badMove, c.badMove) << c.what << ": " << result.reason;
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.what << ": " << result.reason;
  }
}

TEST(VerifyGame, ASwappedWordFailsAtItsSubmission) {
  // The second word's last letter moved to another free neighbour: the word submitted is another
  // one, so its verdict and the clock read no longer agree with the record.
  const int16_t mode = 0;  // EasyVex: any free cell may follow
  const GameRecord played = Fixture().Played(mode, SeedWithWords(mode, 3), 3);
  std::size_t submit = SecondWordStart(played);
  while (!played.moves[submit].clockRead) ++submit;
  bool failed = false;
  for (int16_t c = 1; c <= 4 && !failed; ++c) {
    for (int16_t r = 1; r <= 3 && !failed; ++r) {
      GameRecord changed = played;
      changed.moves[submit - 1].move.cell = {c, r};
      changed.moves[submit].move.cell = {c, r};
      const Verification result = Verify(changed);
      if (!result.holds) {
        failed = true;
        EXPECT_LE(result.badMove, static_cast<int>(submit + 1)) << result.reason;
        EXPECT_GE(result.badMove, static_cast<int>(submit)) << result.reason;
      }
    }
  }
  EXPECT_TRUE(failed);
}

TEST(VerifyGame, AWordInTheLastTickCountsAndEndsTheGame) {
  // The first word submitted when one tick was left; a tick fell between the bonus and the read,
  // which left the clock at the bonus: the word counts, and no move may follow.
  const int16_t mode = 0;
  GameRecord record = Fixture().Played(mode, SeedWithWords(mode, 2), 2);
  const std::size_t first = SecondWordStart(record) - 1;
  const int32_t start = ModeTable[mode].startTicks;
  for (std::size_t k = 0; k <= first; ++k)
    record.moves[k].tick = start - 1 - static_cast<int32_t>(first - k);
  record.moves[first].clockRead = ModeTable[mode].startBonus;  // the tick at 0 came before the read
  record.moves.resize(first + 1);
  record.score = ModeTable[mode].startBonus;
  record.words = 1;
  EXPECT_TRUE(Verify(record).holds) << Verify(record).reason;
  record.moves.push_back({{Move::Kind::Pick, {1, 1}}, start + 1, std::nullopt, std::nullopt, 0});
  const Verification after = Verify(record);
  EXPECT_FALSE(after.holds);
  EXPECT_NE(after.reason.find("the time was up"), std::string::npos) << after.reason;
}

// Recorded games for the tests, laid on the board by a path finder written apart from the rules.
#include "rules/record_fixture.h"

#include "rules/board_words.h"
#include "rules/deal.h"
#include "rules/sha256.h"
#include "support/board_paths.h"
#include "support/lexicon_bytes.h"

namespace {

// The submission takes these ticks too, so a word of three letters costs 3 * 3 + 3 = 12.
constexpr int32_t TicksPerPick = 3;

std::string FixtureBytes() {
  return LexiconBytes(
      "Test", "AABCDEEILNORST",
      {"AD",   "AN",   "AT",   "BE",   "DO",   "NO",   "ON",   "OR",    "SO",   "TO",   "ACE",
       "ATE",  "BAD",  "BED",  "CAB",  "CAT",  "DOT",  "EAT",  "NET",   "NOT",  "ONE",  "ORE",
       "RAT",  "SAT",  "SEA",  "SET",  "TEA",  "TEN",  "TOE",  "BEAD",  "CODE", "DOTE", "NOSE",
       "NOTE", "RATE", "ROSE", "SEAT", "STAR", "TOAD", "TONE", "STONE", "TREAD"});
}

WordList ListOf(const std::string& bytes) {
  std::string problem;
  // The result is dereferenced unchecked and problem is dropped, so bytes must make a list that
  // loads.
  return std::move(*WordList::FromBytes(bytes, problem));
}

}  // namespace

// Members are initialised in the order the struct declares them; hash and list both read bytes, so
// bytes must stay declared first.
RecordFixture::RecordFixture()
    : bytes(FixtureBytes()), hash(Sha256Hex(bytes)), list(ListOf(bytes)) {}

std::vector<std::string> RecordFixture::Rows(const Board& board) const {
  std::vector<std::string> rows;
  for (int r = 1; r <= board.rows; ++r) {
    std::string row;
    for (int c = 1; c <= board.columns; ++c) row += static_cast<char>(board.letters[c][r]);
    rows.push_back(row);
  }
  return rows;
}

GameRecord RecordFixture::Played(int16_t mode, uint32_t seed, std::size_t count) const {
  GameRecord record;
  record.wordList = "TALTEST.LEX";
  record.wordListHash = hash;
  record.language = "Test";
  record.mode = mode;
  record.seed = seed;
  record.game = 1;
  record.board = DealtBoardOfGame(mode, list.Alphabet(), seed, 1);
  std::vector<std::string> words = WordsOnBoard(list.Index(), mode, record.board);
  // A board with fewer words gives a shorter game; record.words tells how many were laid.
  if (words.size() > count) words.resize(count);
  // granted sums the starting ticks and every bonus so far, so the clock stands at granted - tick.
  int32_t tick = 0, granted = ModeTable[mode].startTicks, bonus = ModeTable[mode].startBonus,
          score = 0;
  for (const std::string& word : words) {
    const auto path = PathFor(mode, Rows(record.board), word);
    for (const BoardPlace& place : *path) {
      tick += TicksPerPick;
      const Cell cell{static_cast<int16_t>(place.column), static_cast<int16_t>(place.row)};
      record.moves.push_back({{Move::Kind::Pick, cell}, tick, std::nullopt, std::nullopt, 0});
    }
    tick += TicksPerPick;
    // Picking a cell already in the word submits it, so the submission repeats the last pick with
    // a later tick.
    RecordedMove submit = record.moves.back();
    submit.tick = tick;
    // The bonus joins before the read: a first word of three letters reads startTicks + startBonus
    // - 12. Only then does the bonus shrink for the next word.
    granted += bonus;
    submit.clockRead = granted - tick;
    score += *submit.clockRead;
    record.moves.push_back(submit);
    bonus = DecayedBonus(bonus);
  }
  record.score = score;
  record.words = static_cast<int32_t>(words.size());
  record.name = "Tester";
  return record;
}

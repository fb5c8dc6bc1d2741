// Laying a day's words on its board, with ticks and clock reads as the game would record them.
#include "server/daily_game.h"

#include <algorithm>
#include <vector>

#include "rules/board_words.h"
#include "rules/cp437.h"
#include "rules/daily.h"
#include "support/board_paths.h"

namespace {

// A small generator of its own, so that a variation makes the same game on every host.
class Variation {
 public:
  explicit Variation(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Below(uint32_t range) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % range;
  }

 private:
  uint32_t state_;
};

// The board's rows in the list's own bytes (code page 437), as the path finder reads them.
std::vector<std::string> RowsOf(const Board& board) {
  const std::string letters = Utf8ToCp437(BoardRows(board));
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < letters.size(); at += static_cast<std::size_t>(board.columns) + 1) {
    rows.push_back(letters.substr(at, static_cast<std::size_t>(board.columns)));
  }
  return rows;
}

}  // namespace

GameRecord DailyGame(const WordList& list, const std::string& fileName, const std::string& hash,
                     const DailyGamePlay& play) {
  const DailyBoard day = DailyBoardFor(play.date, play.mode, list, hash);
  GameRecord record;
  record.wordList = fileName;
  record.wordListHash = hash;
  record.language = list.LanguageName();
  record.mode = play.mode;
  record.seed = day.seed;
  record.game = 1;
  record.daily = play.date;
  record.board = day.board;

  std::vector<std::string> words = WordsOnBoard(list.Index(), play.mode, day.board);
  Variation variation(play.variation);
  for (std::size_t k = words.size(); k > 1; --k) {
    std::swap(words[k - 1], words[variation.Below(static_cast<uint32_t>(k))]);
  }
  const std::vector<std::string> rows = RowsOf(day.board);
  const uint32_t spread = static_cast<uint32_t>(play.mostTicks - play.fewestTicks + 1);
  int32_t tick = 0, granted = ModeTable[play.mode].startTicks;
  int32_t bonus = ModeTable[play.mode].startBonus, score = 0, found = 0;
  for (const std::string& word : words) {
    if (static_cast<std::size_t>(found) == play.words) break;
    if (tick + static_cast<int32_t>(word.size() + 1) * play.mostTicks >= granted) break;
    const auto path = PathFor(play.mode, rows, word);
    for (const BoardPlace& place : *path) {
      tick += play.fewestTicks + static_cast<int32_t>(variation.Below(spread));
      const Cell cell{static_cast<int16_t>(place.column), static_cast<int16_t>(place.row)};
      record.moves.push_back({{Move::Kind::Pick, cell}, tick, std::nullopt, std::nullopt, 0});
    }
    RecordedMove submit = record.moves.back();  // the last cell again submits the word
    submit.tick = tick += play.fewestTicks + static_cast<int32_t>(variation.Below(spread));
    granted += bonus;
    submit.clockRead = granted - tick;
    score += *submit.clockRead;
    record.moves.push_back(submit);
    bonus = DecayedBonus(bonus);
    ++found;
  }
  record.score = score;
  record.words = found;
  record.name = play.name;
  return record;
}

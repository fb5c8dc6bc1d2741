// The rules of a game: the mode table, the chaining rules, and picks, take-backs and submissions.
#include "rules/rules.h"

#include <cstdlib>

const ModeRow ModeTable[ModeCount] = {
    // label      columns rows startTicks startBonus chaining rule
    {"EasyVex", 4, 3, 400, 200, AnyFreeCell},
    {"WordVex", 5, 3, 400, 350, FreeCellTouchingWord},
    {"BagoVex", 5, 7, 400, 300, FreeNeighbourOfLastCell},
};

namespace {

// The largest power of two not above x, for x >= 1.
int64_t PowerOfTwoAtOrBelow(int64_t x) {
  int64_t p = 1;
  while (p * 2 <= x) p *= 2;
  return p;
}

bool WordHolds(const GameState& game, int column, int row) {
  const Cell cell{static_cast<int16_t>(column), static_cast<int16_t>(row)};
  return OnBoard(game.board, cell) && IsChosen(game, cell);
}

bool AlreadyFound(const GameState& game, std::string_view word) {
  for (int n = 1; n <= game.foundCount; ++n) {
    if (game.found[n].letters.View() == word) return true;
  }
  return false;
}

}  // namespace

bool AnyFreeCell(const GameState& game, Cell cell) {
  return OnBoard(game.board, cell) && !IsChosen(game, cell);
}

bool FreeCellTouchingWord(const GameState& game, Cell cell) {
  if (!AnyFreeCell(game, cell)) return false;
  if (game.letterCount == 0) return true;
  // Any chosen cell counts, not only the last; cells beyond the edges are not looked at.
  const int c = cell.column, r = cell.row;
  return WordHolds(game, c - 1, r) || WordHolds(game, c + 1, r) || WordHolds(game, c, r - 1) ||
         WordHolds(game, c, r + 1);
}

bool FreeNeighbourOfLastCell(const GameState& game, Cell cell) {
  if (!AnyFreeCell(game, cell)) return false;
  if (game.letterCount == 0) return true;
  const Cell last = game.path[game.letterCount];
  return std::abs(last.column - cell.column) <= 1 && std::abs(last.row - cell.row) <= 1;
}

GameState NewGame(int16_t mode, const Board& board) {
  GameState game;
  game.mode = mode;
  game.board = board;
  game.bonus = ModeTable[mode].startBonus;
  return game;
}

bool OnBoard(const Board& board, Cell cell) {
  return cell.column >= 1 && cell.column <= board.columns && cell.row >= 1 &&
         cell.row <= board.rows;
}

bool IsChosen(const GameState& game, Cell cell) {
  return OnBoard(game.board, cell) && game.cellUsed[cell.column][cell.row];
}

bool IsAdmissible(const GameState& game, Cell cell) {
  return ModeTable[game.mode].mayChain(game, cell);
}

Cell ChosenCell(const GameState& game, int k) { return game.path[k]; }

WordRecord CurrentWord(const GameState& game) {
  WordRecord word;
  for (int k = 1; k <= game.letterCount; ++k) {
    const Cell cell = game.path[k];
    word.letters.Append(static_cast<char>(game.board.letters[cell.column][cell.row]));
    word.tints.Append(static_cast<char>(game.board.tints[cell.column][cell.row]));
  }
  return word;
}

PickOutcome ApplyPick(GameState& game, Cell cell) {
  if (IsChosen(game, cell)) return PickOutcome::Submits;
  if (game.letterCount >= MaxLetters) return PickOutcome::Full;
  if (!IsAdmissible(game, cell)) return PickOutcome::NotAdmissible;
  ++game.letterCount;
  game.path[game.letterCount] = cell;
  game.cellUsed[cell.column][cell.row] = true;
  return PickOutcome::Added;
}

std::optional<Cell> ApplyTakeBack(GameState& game) {
  if (game.letterCount == 0) return std::nullopt;
  const Cell cell = game.path[game.letterCount];
  game.cellUsed[cell.column][cell.row] = false;
  game.path[game.letterCount] = {};
  --game.letterCount;
  return cell;
}

Submission ApplySubmission(GameState& game, const WordLookup& isWord, const ClockGain& addToClock) {
  if (game.letterCount == 0) return {Verdict::Empty};
  const WordRecord word = CurrentWord(game);
  if (!isWord(word.letters.View())) return {Verdict::Curious};
  if (AlreadyFound(game, word.letters.View())) return {Verdict::Taken};
  // A full list takes no more words: the word stays chosen, as a rejected one does.
  if (game.foundCount >= FoundWordRoom) return {Verdict::NoRoom};
  while (ApplyTakeBack(game)) {
    // every chosen cell goes back to the board
  }
  ++game.foundCount;
  game.found[game.foundCount] = word;
  const int32_t bonus = game.bonus;
  const int32_t ticksLeft = addToClock(bonus);
  game.bonus = DecayedBonus(bonus);
  game.score += ticksLeft;  // the ticks left, the bonus just added included
  return {Verdict::Accepted, bonus, ticksLeft, game.score};
}

// Bonus / 1.2 rounded to the nearest integer, done the way the extended-precision division
// rounds: 1.2 in 64 bits lies a little above 1.2, so a quotient of exactly x.5 comes out a little
// below it and only reaches x.5 again, and ties to even, in the lower half of its binade.
int32_t DecayedBonus(int32_t bonus) {
  const int64_t b = bonus;
  if (b % 6 != 3) return static_cast<int32_t>((5 * b + 3) / 6);
  const int64_t x = (5 * b - 3) / 6;  // 5b / 6 = x + 1/2
  if (2 * x + 1 < 3 * PowerOfTwoAtOrBelow(x)) return static_cast<int32_t>(x % 2 == 0 ? x : x + 1);
  return static_cast<int32_t>(x);
}

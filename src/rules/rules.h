// The rules of a game as one plain value, and what a pick, a take-back and a submission do to it.
//
// Nothing here draws, waits or reads the clock: the game's procedures apply these functions and
// then draw from the value, and a tool or a test can play the rules without a machine.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "rules/counted_string.h"

constexpr int BoardRoom = 10;   // the board store holds 10 x 10 cells
constexpr int MaxLetters = 10;  // a word fills one row of the word stack at most
constexpr int FoundWordRoom = 500;
constexpr int ModeCount = 3;

// A board cell by its 1-based column and row.
struct Cell {
  int16_t column = 0;
  int16_t row = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct WordRecord {
  CountedString<11> letters;
  CountedString<11> tints;  // the Tint of each letter's cell, as the character with that code
  friend bool operator==(const WordRecord&, const WordRecord&) = default;
};

// The letters and tints of a game's board; they stay the same for the whole game.
struct Board {
  int16_t columns = 0;
  int16_t rows = 0;
  uint8_t letters[BoardRoom + 1][BoardRoom + 1] = {};  // [column 1..10][row 1..10]
  uint8_t tints[BoardRoom + 1][BoardRoom + 1] = {};    // StyleRoles 9..15
  friend bool operator==(const Board&, const Board&) = default;
};

struct GameState;

// A mode's chaining rule: whether the cell may join the word being built.
using ChainingRule = bool (*)(const GameState& game, Cell cell);

bool AnyFreeCell(const GameState& game, Cell cell);              // EasyVex
bool FreeCellTouchingWord(const GameState& game, Cell cell);     // WordVex: edge to edge
bool FreeNeighbourOfLastCell(const GameState& game, Cell cell);  // BagoVex: diagonals too

struct ModeRow {
  const char* label;
  int16_t columns;
  int16_t rows;
  int32_t startTicks;
  int32_t startBonus;
  ChainingRule mayChain;
};
extern const ModeRow ModeTable[ModeCount];  // by GameMode

// One game: its mode and board, the word being built, the words found, the bonus and the score.
struct GameState {
  int16_t mode = 0;  // the GameMode, a row of the ModeTable
  Board board;
  Cell path[MaxLetters + 1] = {};  // the chosen cells in order, entries 1..letterCount
  uint8_t letterCount = 0;
  bool cellUsed[BoardRoom + 1][BoardRoom + 1] = {};  // true exactly for the cells of the path
  WordRecord found[FoundWordRoom + 1] = {};          // the accepted words, entries 1..foundCount
  int16_t foundCount = 0;
  int32_t bonus = 0;  // the ticks the next accepted word adds to the clock
  int32_t score = 0;
  friend bool operator==(const GameState&, const GameState&) = default;
};

// The start of a game on board: nothing chosen, nothing found, the mode's first bonus, score 0.
GameState NewGame(int16_t mode, const Board& board);

bool OnBoard(const Board& board, Cell cell);
bool IsChosen(const GameState& game, Cell cell);
// The mode's chaining rule for a cell; a cell of the word is never admissible.
bool IsAdmissible(const GameState& game, Cell cell);
// The k-th chosen cell, k = 1..letterCount.
Cell ChosenCell(const GameState& game, int k);
// The letters of the chosen cells in the order chosen, and their tints.
WordRecord CurrentWord(const GameState& game);

enum class PickOutcome {
  Added,          // the cell joined the word
  Submits,        // the cell is part of the word: choosing it again submits the word
  NotAdmissible,  // the mode's rule refuses the cell
  Full,           // the word has ten letters already
};
PickOutcome ApplyPick(GameState& game, Cell cell);

// Gives the last chosen cell back to the board and returns it; nothing on an empty word.
std::optional<Cell> ApplyTakeBack(GameState& game);

enum class Verdict {
  Accepted,
  Curious,  // the word list does not hold it
  Taken,    // found already in this game
  NoRoom,   // the list of found words is full
  Empty,    // no letter is chosen
};
struct Submission {
  Verdict verdict = Verdict::Empty;
  int32_t bonus = 0;      // an accepted word: the ticks the clock gained
  int32_t ticksLeft = 0;  // an accepted word: what the clock read then, the word's points
  int32_t score = 0;      // an accepted word: the score with it
};
using WordLookup = std::function<bool(std::string_view word)>;
// Adds ticks to the clock and returns the ticks then left.
using ClockGain = std::function<int32_t(int32_t ticks)>;

// Judges the word being built. Only an accepted word changes the game: it joins the found words,
// the selection is cleared, the clock gains the bonus, the bonus shrinks and the score grows by
// the ticks left.
Submission ApplySubmission(GameState& game, const WordLookup& isWord, const ClockGain& addToClock);

// The bonus after one more accepted word.
int32_t DecayedBonus(int32_t bonus);

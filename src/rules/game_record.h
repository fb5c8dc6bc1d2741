// A recorded game: what it takes to recompute every number of one game exactly (the word list, the
// mode, the seed and the game's number in the run, the board, every move with its tick, what the
// clock read for each accepted word, the result), as a versioned, line-based text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/moves.h"
#include "rules/rules.h"

constexpr int RecordVersion = 1;
constexpr char RecordFirstLine[] = "talmero-record 1";

// One move of the player. Its tick is the number of ticks the game's clock had counted since the
// start when the game took it: the start ticks and the bonuses so far, less what the clock showed.
struct RecordedMove {
  Move move;
  int32_t tick = 0;
  // A pick that submitted a word the list accepted: what the clock read after the bonus was added.
  std::optional<int32_t> clockRead;
  // What the screen showed after the move (a checksum of its pixels), for a replay to compare.
  std::optional<uint64_t> screen;
  int line = 0;  // where it stands in the text, for messages (0: made, not read)
  friend bool operator==(const RecordedMove& a, const RecordedMove& b) {
    return a.move == b.move && a.tick == b.tick && a.clockRead == b.clockRead &&
           a.screen == b.screen;
  }
};

struct GameRecord {
  std::string wordList;      // the word list's file name, such as "TALENG.LEX"
  std::string wordListHash;  // SHA-256 of its bytes, 64 hex digits
  std::string language;      // its language's name, as its first line gives it (code page 437)
  int16_t mode = 0;          // the GameMode
  uint32_t seed = 0;         // the run's random seed
  uint32_t game = 1;         // the game's number in the run, from 1
  std::string daily;         // the day of a daily board, YYYY-MM-DD; empty for any other game
  Board board;               // as dealt: its letters (tints are dealt, not recorded)
  std::string display;       // the screen the game was played on, "640 480 16"; empty: not said
  std::vector<RecordedMove> moves;
  // Once the game has ended: its score and the number of words accepted.
  std::optional<int32_t> score;
  std::optional<int32_t> words;
  std::string name;  // the name entered into the Hall of Fame (code page 437); empty: none
};

// The record as text: the first line "talmero-record 1", then one field a line. Several games of
// a run follow one another in one text, each from its own first line.
std::string FormatRecord(const GameRecord& record);

struct RecordError {
  int line = 0;  // 1-based line of the text
  std::string message;
};

// Reads every game of a text. On a malformed text: false, with the first bad line and why.
bool ParseRecords(std::string_view text, std::vector<GameRecord>& records, RecordError& error);

// The board's letters row by row from the top, rows separated by '/', in UTF-8.
std::string BoardRows(const Board& board);

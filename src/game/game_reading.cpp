// A game as the page's reader hears it. The texts say what the screen shows, in the game's words
// where it has them.
#include "game/game_reading.h"

#include "platform/additions.h"

namespace {

std::string Quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

}  // namespace

// The mode indexes ModeTable unchecked, so it must be a valid row.
void DescribeNewGame(int16_t mode) {
  const ModeRow& row = ModeTable[mode];
  Describe(ReaderTopic::Screen, std::string(row.label) + ": " + std::to_string(row.columns) +
                                    " by " + std::to_string(row.rows) + " letters");
  Describe(ReaderTopic::Prompt, "Ready!");
}

// Builds one text with a line to each row, such as "Row 1: A B C". Letters are stored by column
// first and counted from 1, so the inner loop walks the columns of a fixed row.
void DescribeBoard(const Board& board) {
  std::string rows;
  for (int r = 1; r <= board.rows; ++r) {
    if (r > 1) rows += '\n';
    rows += "Row " + std::to_string(r) + ":";
    for (int c = 1; c <= board.columns; ++c) {
      rows += ' ';
      rows += static_cast<char>(board.letters[c][r]);
    }
  }
  // An empty prompt takes the place of the "Ready!" that DescribeNewGame gave.
  Describe(ReaderTopic::Prompt, "");
  Describe(ReaderTopic::Board, rows);
  Describe(ReaderTopic::Word, "Word: none");
}

std::string BoardCellText(const void* context, uint16_t column, uint16_t row) {
  // The cast is unchecked: a context that points to anything but a GameState is undefined
  // behaviour.
  const auto& game = *static_cast<const GameState*>(context);
  // The cursor counts from 0, the board from 1: column 2, row 0 is the cell read out as "row 1,
  // column 3".
  const Cell cell{static_cast<int16_t>(column + 1), static_cast<int16_t>(row + 1)};
  std::string text(1, static_cast<char>(game.board.letters[cell.column][cell.row]));
  text += ", row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column);
  if (IsChosen(game, cell)) text += ", in the word";
  return text;
}

// Reads the word out of the game as it stands, so a pick or take-back must be applied before the
// call.
void DescribeWord(const GameState& game) {
  const WordRecord word = CurrentWord(game);
  Describe(ReaderTopic::Word,
           word.letters.length == 0 ? std::string("Word: none")
                                    : "Word: " + std::string(word.letters.View()));
}

void DescribeVerdict(const WordRecord& word, const Submission& submission) {
  const std::string quoted = Quoted(word.letters.View());
  switch (submission.verdict) {
    case Verdict::Curious:
      Describe(ReaderTopic::Verdict, "Curious word: " + quoted + "!");
      break;
    case Verdict::Taken:
      Describe(ReaderTopic::Verdict, quoted + " already taken!");
      break;
    case Verdict::NoRoom:
      Describe(ReaderTopic::Verdict, quoted + " no more room!");
      break;
    // The one verdict that also sends a score; after the others the Score topic is left alone.
    case Verdict::Accepted:
      Describe(ReaderTopic::Verdict, quoted + " accepted");
      Describe(ReaderTopic::Score, "Score: " + std::to_string(submission.score));
      break;
    // With no letters submitted there is nothing to quote, so nothing is said.
    case Verdict::Empty:
      break;
  }
}

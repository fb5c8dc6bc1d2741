// Choosing letters on the board: the player's moves, applied to the game by the rules, then drawn.
#include "game/selection.h"

#include "game/board.h"
#include "game/game_reading.h"
#include "game/recorder.h"
#include "game/scoring.h"
#include "game/word_stack.h"
#include "rules/counted_string.h"

namespace {

// The board's picking grid: the mouse tests the tiles, the keyboard cursor frames them. A slide
// enters a tile at its middle, 20 of its 34 pixels each way, so that one going past a corner on
// the diagonal does not catch the tiles beside it.
PickGrid BoardGrid(const GameState& game) {
  return {.originX = 20, .originY = 140, .keyOriginX = 18, .keyOriginY = 138,
          .lastColumn = static_cast<uint16_t>(game.board.columns - 1),
          .lastRow = static_cast<uint16_t>(game.board.rows - 1), .cellWidth = 40, .cellHeight = 40,
          .eraseRole = RoleBody, .centreFrom = 7, .centreSize = 20,
          .names = {BoardCellText, &game}};
}

}  // namespace

void StartSelection(Session& session, const GameState& game) {
  DrawWordStackPanel(session.style);
  ClockStart(session.clock, ModeTable[game.mode].startTicks);
}

void RedrawMove(const Style& style, const GameState& game, const MoveResult& result) {
  if (result.takenBack) {
    // Its box in the open row empties and its cell is drawn again.
    DrawStackBox(style, static_cast<int16_t>(game.letterCount + 1), OpenStackRow(game));
    DrawCell(style, game.board, *result.takenBack);
  } else if (result.pick == PickOutcome::Added) {
    // The letter moves from its cell to the open row.
    const Cell cell = result.move.cell;
    BlankCell(style, cell);
    DrawStackLetter(style, game.letterCount, OpenStackRow(game),
                    game.board.letters[cell.column][cell.row],
                    game.board.tints[cell.column][cell.row]);
  } else if (result.pick == PickOutcome::Submits) {
    ShowVerdict(style, game, result.word, result.submission);
    DescribeVerdict(result.word, result.submission);
  }
  if (result.takenBack || result.pick == PickOutcome::Added ||
      result.submission.verdict == Verdict::Accepted) {
    DescribeWord(game);
  }
}

void SelectionLoop(Session& session, GameState& game) {
  const WordLookup isWord = [&session](std::string_view letters) {
    CountedString<255> word;
    word.Assign(letters);
    return IsWord(session.lexicon, word);
  };
  const ClockGain addToClock = [&session](int32_t ticks) {
    return session.player->AddToClock(session.clock, ticks);
  };
  Player& player = *session.player;
  player.BoardStarts(game);
  for (;;) {
    const std::vector<Move> moves = player.NextMoves(game, BoardGrid(game));
    // What the clock shows as the moves are taken; at 0 the time is up, whether or not the
    // tick that left it there has raised TimeUp yet.
    const int32_t ticksLeft = ClockRead(session.clock);
    if (session.clock.TimeUp || ticksLeft == 0) return;  // a pick as the time ran out: no count
    for (const Move& move : moves) {
      const MoveResult result = ApplyMove(game, move, isWord, addToClock);
      RedrawMove(session.style, game, result);
      player.Moved(game, result);
      if (session.recorder) session.recorder->Moved(game, result, ticksLeft);
    }
    if (session.clock.TimeUp) return;
  }
}

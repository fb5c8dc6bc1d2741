// Moves applied to a game by the rules: picks, submissions and take-backs.
#include "rules/moves.h"

// Sends a move to the take-back or the pick rule, and a pick of an already chosen cell on to
// judgement, gathering the outcomes in one MoveResult.
bool MoveResult::Counts() const {
  if (move.kind == Move::Kind::TakeBack) return takenBack.has_value();
  return pick == PickOutcome::Added || pick == PickOutcome::Submits;
}

MoveResult ApplyMove(GameState& game, const Move& move, const WordLookup& isWord,
                     const ClockGain& addToClock) {
  MoveResult result;
  result.move = move;
  if (move.kind == Move::Kind::TakeBack) {
    result.takenBack = ApplyTakeBack(game);
    return result;
  }
  result.pick = ApplyPick(game, move.cell);
  if (result.pick == PickOutcome::Submits) {
    // Read before judging, since an accepted word clears the path it is spelled from.
    result.word = CurrentWord(game);
    result.submission = ApplySubmission(game, isWord, addToClock);
  }
  return result;
}

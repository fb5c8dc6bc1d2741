// A move of the player as a value, and what it does to a game: the one way every input (keyboard,
// mouse, a recorded game, the page) reaches the rules.
#pragma once
#include <optional>

#include "rules/rules.h"

struct Move {
  enum class Kind {
    Pick,      // choose the cell: it joins the word, or, when it is one of the word's, submits it
    TakeBack,  // give the last chosen cell back to the board
  };
  Kind kind = Kind::Pick;
  Cell cell;  // Pick only
  friend bool operator==(const Move&, const Move&) = default;
};

struct MoveResult {
  Move move;
  std::optional<PickOutcome> pick;  // a pick: what the rules made of it
  std::optional<Cell> takenBack;    // a take-back that took a letter back
  WordRecord word;                  // a submission: the word submitted
  Submission submission;            // a submission: the verdict (Empty for every other move)
  // True when the game changed or a word was judged: what a recorded game holds.
  bool Counts() const;
};

// Applies the move as the game does: a pick adds its cell or submits the word (judged against the
// word list, the clock gaining the bonus), a take-back gives the last letter back.
MoveResult ApplyMove(GameState& game, const Move& move, const WordLookup& isWord,
                     const ClockGain& addToClock);

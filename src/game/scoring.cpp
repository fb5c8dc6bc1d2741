// Judging a submitted word: the messages, the board and score after an accepted word, the stack.
#include "game/scoring.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "game/board.h"
#include "game/word_stack.h"
#include "lexicon/lexicon_store.h"
#include "platform/graph.h"
#include "shared/clock.h"
#include "rules/counted_string.h"
#include "shared/style.h"

namespace {

// The message area at the top left and the score box at the bottom left.
void ClearMessageArea() {
  SelectFill(11);
  Bar(0, 40, GetMaxX() - 411, 110);
}

void ShowMessageLines(std::string_view first, std::string_view second) {
  DrawShadowText(1, 40, first);
  DrawShadowText(1, 70, second);
}

void ShowScore(int32_t score) {
  const int h = GetMaxY();
  SelectFill(11);
  Bar(10, h - 50, 190, h - 10);
  DrawShadowText(10, static_cast<int16_t>(h - 45), std::to_string(score));
}

std::string Quoted(std::string_view word) {
  std::string quoted(1, '\'');
  quoted.append(word).push_back('\'');
  return quoted;
}

bool InLexicon(std::string_view word) {
  CountedString<255> lookup;
  lookup.Assign(word);
  return IsWord(lookup);
}

int32_t AddToClock(int32_t ticks) {
  ClockAdd(ticks);
  return ClockRead();
}

// Every cell drawn again: the chosen ones, which showed the playing field, get their letters back.
void RestoreBoard(const Board& board) {
  for (int16_t r = 1; r <= board.rows; ++r) {
    for (int16_t c = 1; c <= board.columns; ++c) DrawCell(board, {c, r});
  }
}

}  // namespace

void SubmitWord(GameState& game) {
  const WordRecord word = CurrentWord(game);
  const Submission submission = ApplySubmission(game, InLexicon, AddToClock);
  switch (submission.verdict) {
    case Verdict::Curious:
      ClearMessageArea();
      ShowMessageLines("Curious word:", Quoted(word.letters.View()) + "!");
      break;
    case Verdict::Taken:
      ClearMessageArea();
      ShowMessageLines(Quoted(word.letters.View()), "already taken!");
      break;
    case Verdict::NoRoom:
      ClearMessageArea();
      ShowMessageLines(Quoted(word.letters.View()), "no more room!");
      break;
    case Verdict::Accepted:
      // The word's letters stay in their row, which is part of the stack now.
      ClearMessageArea();
      RestoreBoard(game.board);
      ShowScore(submission.score);
      if (game.foundCount >= 10) ScrollWordStack(game);
      break;
    case Verdict::Empty:
      break;
  }
}

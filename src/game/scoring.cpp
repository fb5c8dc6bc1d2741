// Judging a submitted word: the messages, accepting it, the score, the shrinking bonus, the stack.
#include "game/scoring.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "game/board.h"
#include "game/modes.h"
#include "lexicon/lexicon_store.h"
#include "platform/graph.h"
#include "shared/clock.h"
#include "shared/style.h"

WordRecord FoundWordList[FoundWordRoom + 1];
int16_t FoundWordCount;
int32_t Bonus;
int32_t TotalScore;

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

void ShowScore() {
  const int h = GetMaxY();
  SelectFill(11);
  Bar(10, h - 50, 190, h - 10);
  DrawShadowText(10, static_cast<int16_t>(h - 45), std::to_string(TotalScore));
}

std::string Quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

bool AlreadyFound(std::string_view word) {
  for (int n = 1; n <= FoundWordCount; ++n) {
    if (FoundWordList[n].letters.View() == word) return true;
  }
  return false;
}

void RestoreBoard() {
  for (int16_t r = 1; r <= BoardRows; ++r) {
    for (int16_t c = 1; c <= BoardColumns; ++c) {
      DrawCell(c, r);
      CellUsed[c][r] = false;
    }
  }
}

void AcceptWord() {
  RestoreBoard();
  LetterCount = 0;
  FoundWordList[FoundWordCount + 1] = BuildingWord;
  ++FoundWordCount;
  ++StackRows;  // the word stays in its row; the row above is open now
  ClockAdd(Bonus);
  DecayBonus();
  TotalScore += ClockRead();  // the ticks left, the bonus just added included
  ShowScore();
  BuildingWord.letters.Clear();
  BuildingWord.tints.Clear();
  if (StackRows == 10) ScrollWordStack();
}

// Entry n of the list; the open row of a scrolled stack may ask for the one past a full list.
const WordRecord& StackedWord(int n) {
  static const WordRecord noWord;
  return n <= FoundWordRoom ? FoundWordList[n] : noWord;
}

}  // namespace

void SubmitWord() {
  const std::string_view word = BuildingWord.letters.View();
  CountedString<255> lookup;
  lookup.Assign(word);
  if (!IsWord(lookup)) {
    ClearMessageArea();
    ShowMessageLines("Curious word:", Quoted(word) + "!");
    return;
  }
  ClearMessageArea();
  if (AlreadyFound(word)) {
    ShowMessageLines(Quoted(word), "already taken!");
    return;
  }
  if (FoundWordCount >= FoundWordRoom) {
    // A full list takes no more words: the word stays chosen, as a rejected one does.
    ShowMessageLines(Quoted(word), "no more room!");
    return;
  }
  AcceptWord();
}

void DecayBonus() { Bonus = DecayedBonus(Bonus); }

void ScrollWordStack() {
  StackRows = 9;
  const int newest = FoundWordCount;
  for (int16_t i = 1; i <= 10; ++i) {
    const WordRecord& entry = StackedWord(newest + 2 - i);  // row 1 gets the empty entry N + 1
    const int16_t length = entry.letters.length;
    for (int16_t k = 1; k <= length; ++k) {
      DrawStackLetter(k, i, entry.letters[k - 1], entry.tints[k - 1]);
    }
    for (int16_t k = static_cast<int16_t>(length + 1); k <= 10; ++k) DrawStackBox(k, i);
  }
}

void ClearFoundWordList() {
  for (int n = 1; n <= FoundWordRoom; ++n) {
    FoundWordList[n].letters.Clear();
    FoundWordList[n].tints.Clear();
  }
}

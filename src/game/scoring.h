// Judging a submitted word, the score, the shrinking bonus and the scrolling word stack.
#pragma once
#include <cstdint>

#include "game/selection.h"

constexpr int FoundWordRoom = 500;
extern WordRecord FoundWordList[FoundWordRoom + 1];  // entries 1..500
extern int16_t FoundWordCount;
extern int32_t Bonus;
extern int32_t TotalScore;

void SubmitWord();
int32_t DecayedBonus(int32_t bonus);  // the bonus after one more accepted word
void DecayBonus();
void ScrollWordStack();
void ClearFoundWordList();  // all 500 entries empty, entry 1 first

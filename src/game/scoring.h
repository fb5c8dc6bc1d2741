// Judging a submitted word, the score, the shrinking bonus and the scrolling word stack.
#pragma once
#include <cstdint>

#include "game/selection.h"

extern WordRecord FoundWordList[FoundWordRoom + 1];  // entries 1..500
extern int16_t FoundWordCount;
extern int32_t Bonus;
extern int32_t TotalScore;

void SubmitWord();
void DecayBonus();
void ScrollWordStack();
void ClearFoundWordList();  // all 500 entries empty, entry 1 first

// The game modes, the mode menu and the loop of games.
#pragma once
#include <cstdint>

struct ModeRow {
  const char* label;
  int16_t columns;
  int16_t rows;
  int32_t startTicks;
  int32_t startBonus;
};
extern const ModeRow ModeTable[3];

extern int16_t GameMode;
extern int16_t BoardColumns;
extern int16_t BoardRows;
extern int32_t StartTicks;
extern int32_t StartBonus;

void PlayLoop();

// The game modes, the mode menu and the loop of games.
#pragma once
#include <cstdint>

#include "game/rules.h"

extern int16_t GameMode;
extern int16_t BoardColumns;
extern int16_t BoardRows;
extern int32_t StartTicks;
extern int32_t StartBonus;

void PlayLoop();

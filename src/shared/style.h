// The game's one look: style roles over fill and colour tables, the backdrop and shadowed text.
#pragma once
#include <cstdint>
#include <string_view>

extern int16_t ColourScheme;  // 0: 16 colours, 1: two colours, 2: four colours
extern const uint8_t FillPatternTable[48];
extern const uint8_t ColourTable[48];
extern const char TitleLine[];

void SelectFill(int role);
void SelectColour(int role);
void DrawBackdrop();
void DrawShadowText(int16_t x, int16_t y, std::string_view text);

// The word stack panel on the right: the open row where a word grows, and the words found.
#pragma once
#include <cstdint>

#include "platform/additions.h"
#include "rules/rules.h"
#include "shared/style.h"

void DrawStackBox(const Style& style, int16_t c, int16_t r);
void DrawStackLetter(const Style& style, int16_t c, int16_t r, uint8_t letter, uint8_t tint);
void DrawWordStackPanel(const Style& style);
// The panel's part of the screen: its boxes and its frame, from the top to the bottom.
ScreenArea StackPanelArea();

// The rows that hold accepted words, 0..9: the stack grows to nine and then scrolls.
int16_t StackRows(const GameState& game);
// The row in which the word being built is shown.
int16_t OpenStackRow(const GameState& game);
// Draws the stack one row lower: the newest word under the open row 1, the oldest dropped.
void ScrollWordStack(const Style& style, const GameState& game);

// The game's one look: style roles over fill and colour tables, the backdrop and shadowed text.
#pragma once
#include <cstdint>
#include <string_view>

// The roles the game draws in, named for what they are on the screen. A board cell's tint (9 to
// 15) is a role too, held in the board.
enum StyleRole : int {
  RoleInk = 0,          // shadows, outlines, letters; the menus' boxes; the stack slots' shade
  RoleTitleBand = 1,
  RoleStackFrame = 4,   // the word stack's frame; the top and left edges of its slots
  RoleButtonFace = 7,   // the face of "Ready!" and its two corner diagonals
  RoleButtonShade = 8,  // its right and bottom edges
  RoleBody = 11,        // the backdrop's body, and everything wiped back to it
  RoleMenuFrame = 14,
  RoleLight = 15,       // the title, shadowed text, the menus' entries, the button's light edges
};

// The look of one run: the row of the tables that start-up chose for the screen.
struct Style {
  int16_t ColourScheme = 0;  // 0: 16 colours, 1: two colours, 2: four colours
};

extern const uint8_t FillPatternTable[48];
extern const uint8_t ColourTable[48];
extern const char TitleLine[];

void SelectFill(const Style& style, int role);
void SelectColour(const Style& style, int role);
void DrawBackdrop(const Style& style);
void DrawShadowText(const Style& style, int16_t x, int16_t y, std::string_view text);

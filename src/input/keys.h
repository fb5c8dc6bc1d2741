// Key codes, the grid-pick record, and picking a grid cell with the keyboard cursor.
#pragma once
#include <cstdint>

using KeyCode = uint16_t;  // a character 1..255, or 256 + scan code for an extended key

constexpr KeyCode kcBackspace = 8;
constexpr KeyCode kcEnter = 13;
constexpr KeyCode kcEsc = 27;
constexpr KeyCode kcSpace = 32;
constexpr KeyCode kcHome = 327;
constexpr KeyCode kcUp = 328;
constexpr KeyCode kcPgUp = 329;
constexpr KeyCode kcLeft = 331;
constexpr KeyCode kcRight = 333;
constexpr KeyCode kcEnd = 335;
constexpr KeyCode kcDown = 336;
constexpr KeyCode kcPgDn = 337;

struct GridPickRecord {
  uint16_t column = 0;
  uint16_t row = 0;
  int16_t buttons = 0;
  KeyCode key = 0;
};
extern GridPickRecord GridPick;  // the one record shared by both menus and the board

KeyCode ReadKeyCode();
void KeyPick(uint16_t& column, uint16_t& row, int16_t& buttons, KeyCode& key, uint16_t originX,
             uint16_t originY, uint16_t lastColumn, uint16_t lastRow, uint16_t cellWidth,
             uint16_t cellHeight, uint16_t eraseRole);

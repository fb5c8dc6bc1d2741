// The word stack panel: recessed boxes, letters in their cells' tints, and the stack scrolling.
#include "game/word_stack.h"

#include <string_view>

#include "platform/graph.h"
#include "shared/style.h"

namespace {

constexpr int16_t PanelRows = 10;

// Top-left corner of box (c, r) of the word stack.
int StackBoxX(int c) { return GetMaxX() - 450 + 40 * c; }
int StackBoxY(int r) { return 40 * r; }

void FillInRole(const Style& style, int role, int x1, int y1, int x2, int y2) {
  SelectFill(style, role);
  Bar(x1, y1, x2, y2);
}

// Entry n of the found words; the open row of a scrolled stack asks for the one past the newest,
// and gets an empty word.
WordRecord StackedWord(const GameState& game, int n) {
  return n >= 1 && n <= game.foundCount ? game.found[n] : WordRecord{};
}

}  // namespace

void DrawStackBox(const Style& style, int16_t c, int16_t r) {
  const int x = StackBoxX(c);
  const int y = StackBoxY(r);
  FillInRole(style, RoleStackFrame, x, y, x + 39, y + 5);
  FillInRole(style, RoleStackFrame, x, y, x + 5, y + 39);
  FillInRole(style, RoleInk, x + 6, y + 6, x + 39, y + 39);
  FillInRole(style, RoleBody, x + 11, y + 11, x + 39, y + 39);
}

void DrawStackLetter(const Style& style, int16_t c, int16_t r, uint8_t letter, uint8_t tint) {
  const int x = StackBoxX(c);
  const int y = StackBoxY(r);
  FillInRole(style, tint, x + 6, y + 6, x + 39, y + 39);
  SelectColour(style, RoleInk);
  const char text = static_cast<char>(letter);
  OutTextXY(x + 10, y + 4, std::string_view(&text, 1));
}

void DrawWordStackPanel(const Style& style) {
  for (int16_t c = 1; c <= 10; ++c) {
    for (int16_t r = 1; r <= PanelRows; ++r) DrawStackBox(style, c, r);
  }
  const int w = GetMaxX();
  const int h = TextHeight("j\x8E");  // as deep as a descender and an accented capital reach
  FillInRole(style, RoleStackFrame, w - 410, 440, w, GetMaxY());
  FillInRole(style, RoleStackFrame, w - 10, 40, w, GetMaxY());
  FillInRole(style, RoleStackFrame, w - 410, h, w, 40);
}

ScreenArea StackPanelArea() { return {GetMaxX() - 410, 0, GetMaxX(), GetMaxY()}; }

int16_t StackRows(const GameState& game) {
  return game.foundCount < PanelRows ? game.foundCount : PanelRows - 1;
}

int16_t OpenStackRow(const GameState& game) {
  return static_cast<int16_t>(PanelRows - StackRows(game));
}

void ScrollWordStack(const Style& style, const GameState& game) {
  const int newest = game.foundCount;
  for (int16_t i = 1; i <= PanelRows; ++i) {
    const WordRecord entry = StackedWord(game, newest + 2 - i);  // row 1 gets no word
    const int16_t length = entry.letters.length;
    for (int16_t k = 1; k <= length; ++k) {
      DrawStackLetter(style, k, i, entry.letters[k - 1], entry.tints[k - 1]);
    }
    for (int16_t k = static_cast<int16_t>(length + 1); k <= 10; ++k) DrawStackBox(style, k, i);
  }
}

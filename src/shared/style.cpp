// The game's one look: the style tables of the three colour schemes, the backdrop and shadowed text.
#include "shared/style.h"

#include "platform/graph.h"

// Row = colour scheme (0: 16 colours, 1: two colours, 2: four colours), column = style role 0..15.
const uint8_t FillPatternTable[48] = {
    // role: 0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15
    /* 0 */ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    /* 1 */ 1, 2, 3, 7, 8, 11, 10, 5, 6, 9, 2, 3, 10, 10, 4, 4,
    /* 2 */ 1, 1, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11,
};

const uint8_t ColourTable[48] = {
    // role: 0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15
    /* 0 */ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
    /* 1 */ 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    /* 2 */ 0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3,
};

const char TitleLine[] = "Talmero V1.0 by the Talmero team";

namespace {

int TableIndex(const Style& style, int role) { return style.ColourScheme * 16 + role; }

}  // namespace

void SelectFill(const Style& style, int role) {
  SetFillStyle(FillPatternTable[TableIndex(style, role)], ColourTable[TableIndex(style, role)]);
}

void SelectColour(const Style& style, int role) { SetColor(ColourTable[TableIndex(style, role)]); }

void DrawBackdrop(const Style& style) {
  SetTextStyle(TriplexFont, HorizDir, 0);
  int bandHeight = TextHeight("j");
  SelectFill(style, RoleTitleBand);
  Bar(0, 0, GetMaxX(), bandHeight - 1);
  SelectFill(style, RoleBody);
  Bar(0, bandHeight, GetMaxX(), GetMaxY());
  // The title's text box starts above the screen so that the glyphs sit inside the band.
  SelectColour(style, RoleLight);
  OutTextXY(0, -9, TitleLine);
}

void DrawShadowText(const Style& style, int16_t x, int16_t y, std::string_view text) {
  SelectColour(style, RoleInk);
  OutTextXY(x + 2, y + 2, text);
  SelectColour(style, RoleLight);
  OutTextXY(x, y, text);
}

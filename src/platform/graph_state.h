// The graphics library's inner state, shared by its drawing, text and screenshot modules.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/screen.h"

// A point of a stroked glyph's strokes (pen-down polylines) in font units, x to the right and y
// downwards from the glyph's own origin.
struct StrokePoint {
  int8_t x = 0;
  int8_t y = 0;
};

struct StrokedGlyph {
  bool present = false;
  int8_t left = 0;   // the pen stands at x = left when the glyph starts
  int8_t right = 0;  // and at x = right when it ends
  std::vector<StrokePoint> points;    // the strokes' points, one stroke after another
  std::vector<uint16_t> strokeEnds;   // where each stroke's points end among them
};

struct StrokedFont {
  bool loaded = false;
  int height = 0;     // TextHeight at size 0
  int topOffset = 0;  // added to a font y to get pixels below the text box's top
  StrokedGlyph glyphs[256];
};

// What InitGraph opens and CloseGraph forgets: the screen and the drawing settings.
struct GraphState {
  Screen screen;
  int colour = 0;
  int fillPattern = 1;
  int fillColour = 0;
  int font = 0;  // DefaultFont or TriplexFont
  int textSize = 1;
  std::string fontDirectory;  // where the driver file came from
  bool triplexTried = false;
  StrokedFont triplex;
};

// A driver the program installed, with its detect routine (graph.h's DetectRoutine).
struct UserDriver {
  std::string name;
  int16_t (*detect)() = nullptr;
};

// What the graphics library keeps beside the screen: the adapter its detection finds, the user
// drivers installed, and the result of the last InitGraph.
struct GraphDrivers {
  Adapter adapter = Adapter::Vga;
  std::vector<UserDriver> user;
  int16_t lastResult = 0;  // grOk
};

// Sets one pixel, clipped to the screen, without raising the generation.
void Plot(GraphState& graph, int x, int y, int colour);
// A 1-pixel Bresenham line, both ends included, clipped; no generation raised.
void PlotLine(GraphState& graph, int x1, int y1, int x2, int y2, int colour);
// Colour numbers above the screen's highest are masked to its bits.
int MaskColour(const GraphState& graph, int colour);
void MarkDrawn(GraphState& graph);

// The 8 x 8 font over code page 437, row by row, most significant bit leftmost (generated).
extern const uint8_t DefaultFontGlyphs[256][8];

// Reads a stroked font file; false (font untouched) when it is missing or damaged.
bool LoadStrokedFont(const std::string& path, StrokedFont& font);

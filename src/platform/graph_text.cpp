// The graphics library's text: the 8 x 8 bitmap font and the stroked triplex font.
#include <charconv>
#include <string>

#include "platform/game_directory.h"
#include "platform/graph.h"
#include "platform/graph_state.h"
#include "platform/host_io.h"
#include "platform/machine_state.h"

namespace {

// Draws and measures text in two fonts: fixed bitmap cells and glyphs made of strokes, read from a
// file. SetTextStyle puts the size and font into the shared graphics state, loading the stroked
// font on the first request for it. OutTextXY, TextWidth and TextHeight then work from that state,
// so a style has to be set before the text it is meant for is measured or drawn. Both stroked
// paths take glyphs and scale from the same helpers, which keeps measured and drawn widths in
// step.
constexpr std::string_view StrokedFontMagic = "Talmero stroked font 1";
constexpr std::string_view TriplexFile = "TRIP.CHR";
constexpr size_t LargestFontFile = 1 << 20;  // many times the triplex font
constexpr int BitmapCell = 8;
// A stroked font's size n draws at n/4 of its own units; size 0 is its units 1:1.
constexpr int StrokedSizeBase = 4;

// The pair " R" of the Hershey fonts: the pen lifts.
bool LiftsPen(std::string_view pairs, size_t i) { return pairs[i] == ' ' && pairs[i + 1] == 'R'; }

// Pairs of letters as in the Hershey fonts: each letter is a coordinate offset from 'R', and the pair
// " R" lifts the pen; a stroke left empty is dropped. The glyph's points are counted first and
// held in one place (on the page each allocation costs a trip out of the code and back).
bool DecodeStrokes(std::string_view pairs, StrokedGlyph& glyph) {
  if (pairs.size() % 2 != 0) return false;
  size_t points = 0, strokes = 0;
  for (size_t i = 0; i < pairs.size(); i += 2) {
    if (LiftsPen(pairs, i)) continue;
    ++points;
    if (i == 0 || LiftsPen(pairs, i - 2)) ++strokes;
  }
  glyph.points.reserve(points);
  glyph.strokeEnds.reserve(strokes);
  for (size_t i = 0; i < pairs.size(); i += 2) {
    char a = pairs[i], b = pairs[i + 1];
    if (LiftsPen(pairs, i)) continue;
    if (a < '!' || a > '~' || b < '!' || b > '~') return false;
    glyph.points.push_back({static_cast<int8_t>(a - 'R'), static_cast<int8_t>(b - 'R')});
    if (i + 2 == pairs.size() || LiftsPen(pairs, i + 2))
      glyph.strokeEnds.push_back(static_cast<uint16_t>(glyph.points.size()));
  }
  return true;
}

// The font file is read field by field as a stream would read it, without a stream: they cost the
// page tens of milliseconds at the start.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void SkipWhiteSpace(std::string_view& text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
}

// A whole number after any white space; a sign may lead it.
bool ReadNumber(std::string_view& text, int& value) {
  SkipWhiteSpace(text);
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return false;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc()) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return true;
}

// A word after any white space, up to the next.
bool ReadWord(std::string_view& text, std::string_view& word) {
  SkipWhiteSpace(text);
  size_t length = 0;
  while (length < text.size() && !IsWhiteSpace(text[length])) ++length;
  word = text.substr(0, length);
  text.remove_prefix(length);
  return length > 0;
}

// The next line of the text, as std::getline gives it: false after the last.
bool NextLine(std::string_view& text, std::string_view& line) {
  if (text.empty()) return false;
  const size_t end = text.find('\n');
  line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return true;
}

bool ParseGlyphLine(std::string_view line, StrokedFont& font) {
  int code = 0, left = 0, right = 0;
  if (!ReadNumber(line, code) || !ReadNumber(line, left) || !ReadNumber(line, right)) return false;
  if (code < 0 || code > 255 || left < -50 || right > 50 || left > right) return false;
  StrokedGlyph& glyph = font.glyphs[code];
  if (glyph.present) return false;
  // The letter pairs follow one space; anything else there leaves the glyph without strokes.
  const std::string_view pairs = !line.empty() && line.front() == ' ' ? line.substr(1) : std::string_view();
  glyph.present = true;
  glyph.left = static_cast<int8_t>(left);
  glyph.right = static_cast<int8_t>(right);
  return DecodeStrokes(pairs, glyph);
}

struct Scale {
  int num = 1;
  int den = 1;
  // Multiplies before dividing: 10 units at size 6 give 10 * 6 / 4 = 15 pixels, while 6 / 4 first
  // would give 10.
  int operator()(int value) const { return value * num / den; }
};

Scale CurrentScale(const GraphState& g) {
  if (g.font == TriplexFont) return {g.textSize <= 0 ? 1 : g.textSize, g.textSize <= 0 ? 1 : StrokedSizeBase};
  return {g.textSize <= 0 ? 1 : g.textSize, 1};
}

const StrokedGlyph* TriplexGlyph(const StrokedFont& font, uint8_t code) {
  if (font.glyphs[code].present) return &font.glyphs[code];
  const StrokedGlyph& space = font.glyphs[static_cast<uint8_t>(' ')];
  if (space.present) return &space;  // an unknown code leaves a gap
  return nullptr;
}

void EnsureTriplexLoaded(const Machine& machine, GraphState& g) {
  if (g.triplexTried) return;
  g.triplexTried = true;
  StrokedFont font;
  const std::string path = FindFileCaseless(machine.options, g.fontDirectory, std::string(TriplexFile));
  if (LoadStrokedFont(path, font)) g.triplex = std::move(font);
}

void DrawBitmapText(GraphState& g, int x, int y, std::string_view text, Scale scale) {
  int colour = g.colour;
  int size = scale.num;
  for (unsigned char c : text) {
    for (int row = 0; row < BitmapCell; ++row) {
      uint8_t bits = DefaultFontGlyphs[c][row];
      for (int column = 0; column < BitmapCell; ++column) {
        if (!(bits & (0x80 >> column))) continue;
        for (int dy = 0; dy < size; ++dy)
          for (int dx = 0; dx < size; ++dx) Plot(g, x + column * size + dx, y + row * size + dy, colour);
      }
    }
    x += BitmapCell * size;
  }
}

void DrawStrokedText(GraphState& g, int x, int y, std::string_view text, Scale scale) {
  const StrokedFont& font = g.triplex;
  int colour = g.colour;
  int pen = 0;  // in font units from x
  for (unsigned char c : text) {
    const StrokedGlyph* glyph = TriplexGlyph(font, c);
    if (glyph == nullptr) continue;
    int originX = pen - glyph->left;
    auto pixelX = [&](const StrokePoint& p) { return x + scale(originX + p.x); };
    auto pixelY = [&](const StrokePoint& p) { return y + scale(p.y + font.topOffset); };
    size_t begin = 0;
    for (const uint16_t end : glyph->strokeEnds) {
      const StrokePoint* stroke = glyph->points.data() + begin;
      const size_t size = end - begin;
      begin = end;
      if (size == 1) Plot(g, pixelX(stroke[0]), pixelY(stroke[0]), colour);
      for (size_t i = 1; i < size; ++i) {
        PlotLine(g, pixelX(stroke[i - 1]), pixelY(stroke[i - 1]), pixelX(stroke[i]), pixelY(stroke[i]),
                 colour);
      }
    }
    pen += glyph->right - glyph->left;
  }
}

bool UsingTriplex(const GraphState& g) { return g.font == TriplexFont && g.triplex.loaded; }

}  // namespace

bool LoadStrokedFont(const std::string& path, StrokedFont& font) {
  std::string contents;
  if (!ReadRegularFile(path, LargestFontFile, contents)) return false;
  std::string_view file(contents);
  std::string_view line;
  if (!NextLine(file, line) || line != StrokedFontMagic) return false;
  std::string_view name;
  if (!NextLine(file, line) || !ReadWord(line, name) || !ReadNumber(line, font.height) ||
      !ReadNumber(line, font.topOffset))
    return false;
  if (font.height <= 0 || font.height > 100 || font.topOffset < 0 || font.topOffset > 100) return false;
  bool ended = false;
  int glyphs = 0;
  while (NextLine(file, line)) {
    if (line == "end") {
      ended = true;
      break;
    }
    if (!ParseGlyphLine(line, font)) return false;
    ++glyphs;
  }
  font.loaded = ended && glyphs > 0;
  return font.loaded;
}

void SetTextStyle(int font, int direction, int size) {
  (void)direction;  // the game writes horizontally only
  Machine& machine = CurrentMachine();
  GraphState& g = machine.graph;
  if (!g.screen.open) return;
  g.textSize = size;
  g.font = DefaultFont;
  if (font == TriplexFont) {
    EnsureTriplexLoaded(machine, g);
    if (g.triplex.loaded) g.font = TriplexFont;  // a missing font falls back without a word
  }
}

int TextHeight(std::string_view text) {
  (void)text;  // every text of a font is as high as the font
  const GraphState& g = CurrentMachine().graph;
  Scale scale = CurrentScale(g);
  return UsingTriplex(g) ? scale(g.triplex.height) : scale(BitmapCell);
}

int TextWidth(std::string_view text) {
  const GraphState& g = CurrentMachine().graph;
  Scale scale = CurrentScale(g);
  if (!UsingTriplex(g)) return scale(BitmapCell * static_cast<int>(text.size()));
  int width = 0;
  for (unsigned char c : text) {
    if (const StrokedGlyph* glyph = TriplexGlyph(g.triplex, c)) width += glyph->right - glyph->left;
  }
  return scale(width);
}

void OutTextXY(int x, int y, std::string_view text) {
  GraphState& g = CurrentMachine().graph;
  if (!g.screen.open) return;
  if (UsingTriplex(g)) {
    DrawStrokedText(g, x, y, text, CurrentScale(g));
  } else {
    DrawBitmapText(g, x, y, text, CurrentScale(g));
  }
  MarkDrawn(g);
}

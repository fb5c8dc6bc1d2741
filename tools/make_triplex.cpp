// Build tool: turns the Hershey Roman triplex font (jhf) into TRIP.CHR, the TriplexFont file, and
// composes the code-page-437 letters the languages need from base letters and accent strokes.
// Usage: make_triplex rowmant.jhf TRIP.CHR
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Point {
  int x;
  int y;
};
using Stroke = std::vector<Point>;

struct Glyph {
  int left = 0;
  int right = 0;
  std::vector<Stroke> strokes;
};

// Font units: capitals stand from y = -12 to the baseline at +9, descenders reach +16. The text box
// starts 21 units above y = 0, so capitals begin 9 pixels below its top; it is 31 pixels high.
constexpr int FontHeight = 31;
constexpr int TopOffset = 21;
constexpr int FirstJhfCode = 32;
constexpr int LastJhfCode = 126;
constexpr int Baseline = 9;
constexpr int AccentGap = 2;  // between a letter's top and the accent above it
constexpr int SideBearing = 2;  // a glyph whose edges lie inside its strokes gets this much room

// Accents, drawn with their anchor (0, 0) at the middle of their bottom edge (the cedilla: its top).
// At most 4 units high (5 deep for the cedilla), so that accented capitals keep inside the tiles.
const std::vector<Stroke> Acute = {{{-3, 0}, {1, -4}}, {{-2, 0}, {2, -4}}, {{-1, 0}, {3, -4}}};
const std::vector<Stroke> Grave = {{{3, 0}, {-1, -4}}, {{2, 0}, {-2, -4}}, {{1, 0}, {-3, -4}}};
const std::vector<Stroke> Circumflex = {{{-4, 0}, {0, -4}, {4, 0}}, {{-3, 0}, {0, -3}, {3, 0}}};
const std::vector<Stroke> Diaeresis = {{{-5, -2}, {-3, -2}}, {{-5, -1}, {-3, -1}}, {{-5, 0}, {-3, 0}},
                                       {{3, -2}, {5, -2}},   {{3, -1}, {5, -1}},   {{3, 0}, {5, 0}}};
const std::vector<Stroke> Ring = {{{-1, 0}, {1, 0}, {2, -1}, {2, -3}, {1, -4}, {-1, -4}, {-2, -3}, {-2, -1}, {-1, 0}}};
const std::vector<Stroke> Tilde = {{{-4, -1}, {-3, -3}, {-1, -3}, {1, -1}, {3, -1}, {4, -3}},
                                   {{-4, 0}, {-3, -2}, {-1, -2}, {1, 0}, {3, 0}, {4, -2}}};
const std::vector<Stroke> Cedilla = {{{0, 0}, {0, 2}, {2, 3}, {2, 4}, {0, 5}, {-2, 5}},
                                     {{1, 0}, {1, 2}}};

// Æ and ß in the weight of the triplex capitals and lower case.
const Glyph CapitalAe = {-14, 14, {
    {{-10, 9}, {1, -12}}, {{-9, 9}, {2, -12}},                  // the A's slanted stem
    {{1, -12}, {1, 9}}, {{2, -12}, {2, 9}}, {{3, -12}, {3, 9}},  // the E's upright stem
    {{-2, -12}, {11, -12}, {11, -7}}, {{10, -12}, {11, -9}},    // top bar and its serif
    {{3, -2}, {8, -2}}, {{8, -5}, {8, 1}},                      // middle bar
    {{-1, 9}, {11, 9}, {11, 4}}, {{10, 9}, {11, 6}},            // bottom bar and its serif
    {{-6, 2}, {1, 2}},                                          // the A's crossbar
    {{-13, 9}, {-7, 9}},                                        // the A's foot
}};
const Glyph SharpS = {-10, 9, {
    {{-6, 9}, {-6, -7}, {-5, -10}, {-3, -12}, {0, -12}, {2, -11}, {3, -9}, {3, -7}, {1, -5}, {-1, -4},
     {2, -3}, {4, -1}, {5, 2}, {5, 5}, {4, 7}, {2, 9}, {-1, 9}, {-2, 8}},
    {{-5, 9}, {-5, -8}}, {{-7, 9}, {-7, -6}},  // the stem's weight
    {{4, 0}, {4, 6}},                          // the lower bowl's weight
    {{-9, 9}, {-3, 9}},                        // foot
}};

enum class Accent { Acute, Grave, Circumflex, Diaeresis, Ring, Tilde, Cedilla };

const std::vector<Stroke>& AccentStrokes(Accent accent) {
  switch (accent) {
    case Accent::Acute: return Acute;
    case Accent::Grave: return Grave;
    case Accent::Circumflex: return Circumflex;
    case Accent::Diaeresis: return Diaeresis;
    case Accent::Ring: return Ring;
    case Accent::Tilde: return Tilde;
    case Accent::Cedilla: break;
  }
  return Cedilla;
}

struct Composed {
  int code;   // code page 437
  char base;  // 'i' stands for the dotless i
  Accent accent;
};

// The accented letters of code page 437.
constexpr Composed ComposedLetters[] = {
    {0x80, 'C', Accent::Cedilla},     // Ç
    {0x81, 'u', Accent::Diaeresis},   // ü
    {0x82, 'e', Accent::Acute},       // é
    {0x83, 'a', Accent::Circumflex},  // â
    {0x84, 'a', Accent::Diaeresis},   // ä
    {0x85, 'a', Accent::Grave},       // à
    {0x86, 'a', Accent::Ring},        // å
    {0x87, 'c', Accent::Cedilla},     // ç
    {0x88, 'e', Accent::Circumflex},  // ê
    {0x89, 'e', Accent::Diaeresis},   // ë
    {0x8A, 'e', Accent::Grave},       // è
    {0x8B, 'i', Accent::Diaeresis},   // ï
    {0x8C, 'i', Accent::Circumflex},  // î
    {0x8D, 'i', Accent::Grave},       // ì
    {0x8E, 'A', Accent::Diaeresis},   // Ä
    {0x8F, 'A', Accent::Ring},        // Å
    {0x90, 'E', Accent::Acute},       // É
    {0x93, 'o', Accent::Circumflex},  // ô
    {0x94, 'o', Accent::Diaeresis},   // ö
    {0x95, 'o', Accent::Grave},       // ò
    {0x96, 'u', Accent::Circumflex},  // û
    {0x97, 'u', Accent::Grave},       // ù
    {0x98, 'y', Accent::Diaeresis},   // ÿ
    {0x99, 'O', Accent::Diaeresis},   // Ö
    {0x9A, 'U', Accent::Diaeresis},   // Ü
    {0xA0, 'a', Accent::Acute},       // á
    {0xA1, 'i', Accent::Acute},       // í
    {0xA2, 'o', Accent::Acute},       // ó
    {0xA3, 'u', Accent::Acute},       // ú
    {0xA4, 'n', Accent::Tilde},       // ñ
    {0xA5, 'N', Accent::Tilde},       // Ñ
};
constexpr int CodeSmallAe = 0x91;    // æ
constexpr int CodeCapitalAe = 0x92;  // Æ
constexpr int CodeSharpS = 0xE1;     // ß

// One jhf line: glyph number (5), vertex count (3), then letter pairs, each an offset from 'R'; the
// first pair is the left and right edge, " R" lifts the pen.
bool ParseJhfLine(const std::string& line, Glyph& glyph) {
  if (line.size() < 10) return false;
  int count = std::atoi(line.substr(5, 3).c_str());
  std::string pairs = line.substr(8);
  if (count < 1 || pairs.size() < static_cast<size_t>(2 * count)) return false;
  glyph.left = pairs[0] - 'R';
  glyph.right = pairs[1] - 'R';
  Stroke stroke;
  for (int i = 1; i < count; ++i) {
    char a = pairs[2 * i], b = pairs[2 * i + 1];
    if (a == ' ' && b == 'R') {
      if (!stroke.empty()) glyph.strokes.push_back(stroke);
      stroke.clear();
    } else {
      stroke.push_back({a - 'R', b - 'R'});
    }
  }
  if (!stroke.empty()) glyph.strokes.push_back(stroke);
  return true;
}

struct Box {
  int left = 1000, top = 1000, right = -1000, bottom = -1000;
};

Box Bounds(const Glyph& glyph) {
  Box box;
  for (const Stroke& stroke : glyph.strokes)
    for (const Point& p : stroke) {
      box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
      box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
    }
  return box;
}

void AddShifted(Glyph& glyph, const std::vector<Stroke>& strokes, int dx, int dy) {
  for (Stroke stroke : strokes) {
    for (Point& p : stroke) p.x += dx, p.y += dy;
    glyph.strokes.push_back(stroke);
  }
}

// The font's J has both edges at one place, so that it would run into the next letter.
void WidenToStrokes(Glyph& glyph) {
  if (glyph.strokes.empty()) return;
  Box box = Bounds(glyph);
  if (glyph.left > box.left || glyph.right < box.right) {
    glyph.left = std::min(glyph.left, box.left - SideBearing);
    glyph.right = std::max(glyph.right, box.right + SideBearing);
  }
}

// The i without its dot: the strokes that lie wholly above the x-height go.
Glyph DotlessI(const Glyph& i) {
  Glyph dotless = i;
  std::erase_if(dotless.strokes, [](const Stroke& stroke) {
    return std::all_of(stroke.begin(), stroke.end(), [](const Point& p) { return p.y < -6; });
  });
  return dotless;
}

Glyph Compose(const Glyph& base, Accent accent) {
  Glyph letter = base;
  Box box = Bounds(base);
  int middle = (box.left + box.right) / 2;
  if (accent == Accent::Cedilla) {
    AddShifted(letter, AccentStrokes(accent), middle, Baseline);
  } else {
    AddShifted(letter, AccentStrokes(accent), middle, box.top - AccentGap);
  }
  return letter;
}

// æ: the a with the e set close against it, the e's bowl over the a's stem.
Glyph SmallAe(const Glyph& a, const Glyph& e) {
  Glyph ae = a;
  int shift = Bounds(a).right - Bounds(e).left - 2;
  AddShifted(ae, e.strokes, shift, 0);
  ae.right = e.right + shift;
  return ae;
}

char Encode(int value) { return static_cast<char>('R' + value); }

// The game's triplex is narrower than the Hershey face: "Ready!" must fit its button and the
// language names their menu box. Widths are taken to 4/5, rounded to the nearest unit.
int Narrow(int x) { return x >= 0 ? (x * 4 + 2) / 5 : -((-x * 4 + 2) / 5); }

void WriteGlyph(std::ofstream& out, int code, const Glyph& glyph) {
  out << code << ' ' << Narrow(glyph.left) << ' ' << Narrow(glyph.right);
  std::string pairs;
  for (const Stroke& stroke : glyph.strokes) {
    if (!pairs.empty()) pairs += " R";
    for (const Point& p : stroke) {
      pairs += Encode(Narrow(p.x));
      pairs += Encode(p.y);
    }
  }
  if (!pairs.empty()) out << ' ' << pairs;
  out << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_triplex FONT.jhf TRIP.CHR\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::map<int, Glyph> glyphs;
  std::string line;
  for (int code = FirstJhfCode; code <= LastJhfCode; ++code) {
    Glyph glyph;
    if (!std::getline(in, line) || !ParseJhfLine(line, glyph)) {
      std::fprintf(stderr, "make_triplex: %s: no glyph for code %d\n", argv[1], code);
      return 1;
    }
    WidenToStrokes(glyph);
    glyphs[code] = glyph;
  }
  Glyph dotlessI = DotlessI(glyphs['i']);
  for (const Composed& letter : ComposedLetters) {
    const Glyph& base = letter.base == 'i' ? dotlessI : glyphs[letter.base];
    glyphs[letter.code] = Compose(base, letter.accent);
  }
  glyphs[CodeSmallAe] = SmallAe(glyphs['a'], glyphs['e']);
  glyphs[CodeCapitalAe] = CapitalAe;
  glyphs[CodeSharpS] = SharpS;

  std::ofstream out(argv[2]);
  out << "Talmero stroked font 1\n" << "TRIP " << FontHeight << ' ' << TopOffset << '\n';
  for (const auto& [code, glyph] : glyphs) WriteGlyph(out, code, glyph);
  out << "end\n";
  return out ? 0 : 1;
}

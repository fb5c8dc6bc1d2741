// Text: the 8 x 8 DefaultFont from the console font, the stroked TriplexFont's metrics and letters,
// and the quiet fall-back when TRIP.CHR is missing or damaged.
#include <zlib.h>

#include <functional>
#include <map>
#include <vector>

#include "graph_fixture.h"

namespace {

// Draws text, then measures the lit pixels or compares whole screens, because letters can be
// judged only by what they leave on the screen. Drawn clears the screen, writes the text and
// returns a snapshot; WholeScreenBounds then measures that same picture, so it must be called
// before the next Drawn wipes it. The bitmap font is checked against glyphs that ConsoleGlyph digs
// out of the system's font file. The stroked font is checked by ranges, by its own widths and by
// comparing letters with one another, and at last with its file damaged.
struct Bounds {
  int left = 100000, top = 100000, right = -1, bottom = -1;
  // The starting values lose to the first lit pixel in every min and max, and right stays -1 only
  // when none was found, since screen columns start at 0.
  bool Empty() const { return right < 0; }
};

// Both corners are included. Anything but colour 0 counts as lit, so the result describes the text
// only if the screen was cleared to 0 first.
Bounds LitBounds(int x1, int y1, int x2, int y2) {
  Bounds b;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (GetPixel(x, y) != 0) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
  return b;
}

Bounds WholeScreenBounds() { return LitBounds(0, 0, GetMaxX(), GetMaxY()); }

void ClearScreen() {
  // This replaces the caller's fill style, so a test that needs another fill must set it after
  // clearing.
  SetFillStyle(SolidFill, 0);
  Bar(0, 0, GetMaxX(), GetMaxY());
}

std::vector<uint8_t> Snapshot() { return CurrentScreen().pixels; }

// What text draws on a cleared screen.
std::vector<uint8_t> Drawn(int x, int y, std::string_view text) {
  ClearScreen();
  OutTextXY(x, y, text);
  return Snapshot();
}

// The 8 rows of the console font's glyph for a Unicode character, read from the PSF1 file itself.
std::vector<uint8_t> ConsoleGlyph(char32_t unicode) {
  gzFile file = gzopen("/usr/share/consolefonts/Uni2-VGA8.psf.gz", "rb");
  std::vector<uint8_t> psf;
  uint8_t buffer[4096];
  // gzread gives 0 at the end and a negative number on an error, and both end the loop. A file
  // that did not open leaves psf empty, so the caller gets an empty glyph and its size check
  // fails.
  for (int got; file && (got = gzread(file, buffer, sizeof buffer)) > 0;) psf.insert(psf.end(), buffer, buffer + got);
  if (file) gzclose(file);
  if (psf.size() < 4) return {};
  // Bit 0 of the PSF1 mode byte tells a font of 512 glyphs from one of 256.
  int glyphs = (psf[2] & 1) ? 512 : 256;
  // The Unicode table follows the 4 header bytes and the bitmaps of 8 bytes each: with 256 glyphs
  // it starts at 4 + 2048 = 2052.
  size_t at = 4 + static_cast<size_t>(glyphs) * 8;
  for (int glyph = 0; glyph < glyphs && at + 1 < psf.size(); ++glyph) {
    bool sequence = false;
    // Each glyph has a list of 16-bit units, low byte first, closed by 0xFFFF. The lists stand in
    // glyph order, so counting them gives the glyph's number.
    for (char32_t unit; at + 1 < psf.size() && (unit = psf[at] | psf[at + 1] << 8) != 0xFFFF;) {
      at += 2;
      // 0xFFFE starts the sequences of combined characters. A unit after it is only part of such a
      // sequence, so it must not count as a match for the single character.
      if (unit == 0xFFFE) sequence = true;
      if (!sequence && unit == unicode) return {psf.begin() + 4 + glyph * 8, psf.begin() + 4 + glyph * 8 + 8};
    }
    // Steps over the closing 0xFFFF, so that the next glyph's list is read from its first unit.
    at += 2;
  }
  return {};
}

}  // namespace

TEST_F(GraphTest, DefaultFontGlyphsAreTheConsoleFontsCodePage437Letters) {
  const std::pair<uint8_t, char32_t> letters[] = {
      {'A', U'A'}, {'g', U'g'}, {'0', U'0'}, {0x8E, U'Ä'}, {0x94, U'ö'}, {0x9A, U'Ü'},
      {0xE1, U'ß'}, {0x86, U'å'}, {0xA4, U'ñ'}, {0x80, U'Ç'}, {0xDB, U'█'},
  };
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  SetColor(15);
  for (auto [code, unicode] : letters) {
    std::vector<uint8_t> expected = ConsoleGlyph(unicode);
    ASSERT_EQ(expected.size(), 8u) << static_cast<int>(code);
    ClearScreen();
    OutTextXY(100, 50, std::string(1, static_cast<char>(code)));
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column) {
        // The highest bit is the leftmost pixel: a row byte of 0x18 lights columns 3 and 4.
        bool set = expected[row] & (0x80 >> column);
        EXPECT_EQ(GetPixel(100 + column, 50 + row), set ? 15u : 0u)
            << "code " << static_cast<int>(code) << " row " << row << " column " << column;
      }
    // The larger area adds a margin of 8 pixels on each side of the cell 100 to 107 by 50 to 57;
    // equal counts mean that the margin stayed dark.
    EXPECT_EQ(CountLit(92, 42, 115, 65), CountLit(100, 50, 107, 57));  // nothing outside its cell
  }
}

TEST_F(GraphTest, DefaultFontTextIsTransparentAdvancesEightAndClips) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  EXPECT_EQ(TextHeight("j"), 8);
  EXPECT_EQ(TextWidth("Talmero"), 56);
  EXPECT_EQ(TextWidth(""), 0);
  SetFillStyle(SolidFill, 3);
  Bar(0, 0, 100, 20);
  SetColor(14);
  OutTextXY(10, 5, "\xDB ");  // a full block, then a blank that changes nothing
  EXPECT_EQ(GetPixel(10, 5), 14u);
  EXPECT_EQ(GetPixel(17, 11), 14u);
  // The block covers columns 10 to 17 and the blank 18 to 25, so the bar's colour 3 must still
  // show at column 20.
  EXPECT_EQ(GetPixel(20, 8), 3u);
  EXPECT_EQ(GetPixel(9, 5), 3u);
  // The first block would reach column 643 and row 483 and is cut at the screen's corner; the
  // second starts at column 644, wholly outside.
  OutTextXY(636, 476, "\xDB\xDB");
  EXPECT_EQ(GetPixel(639, 479), 14u);
  // Only the block's last four columns and rows, 0 to 3, are on the screen, which leaves (4, 4) as
  // the bar painted it.
  OutTextXY(-4, -4, "\xDB");
  EXPECT_EQ(GetPixel(0, 0), 14u);
  EXPECT_EQ(GetPixel(4, 4), 3u);
}

TEST_F(GraphTest, TriplexCapitalsAndDescendersSitWhereTheLayoutsExpect) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  SetTextStyle(TriplexFont, HorizDir, 0);
  int height = TextHeight("j");
  EXPECT_GE(height, 29);
  EXPECT_LE(height, 33);
  EXPECT_EQ(TextHeight("j\x8E"), height);
  EXPECT_EQ(TextHeight(""), height);

  Drawn(100, 100, "H");
  Bounds capital = WholeScreenBounds();
  EXPECT_GE(capital.top - 100, 9);
  EXPECT_LE(capital.top - 100, 10);
  EXPECT_GE(capital.bottom - capital.top + 1, 20);
  EXPECT_LE(capital.bottom - capital.top + 1, 22);

  Drawn(100, 100, "p");
  Bounds descender = WholeScreenBounds();
  // The foot of the H stands for the baseline, so this measures how far the p hangs below it.
  EXPECT_GE(descender.bottom - capital.bottom, 6);
  EXPECT_LE(descender.bottom - capital.bottom, 8);
}

TEST_F(GraphTest, TheTitleDrawnAboveTheScreenFitsItsBand) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  SetTextStyle(TriplexFont, HorizDir, 0);
  int band = TextHeight("j");
  // Capitals start 9 or 10 rows below the y they are drawn at, so -9 puts their tops on row 0 or
  // 1, and what lies higher is clipped.
  Drawn(0, -9, "Talmero V1.0 Wordplay gjpqy \x8E\x99\x9A");
  Bounds title = WholeScreenBounds();
  ASSERT_FALSE(title.Empty());
  EXPECT_LE(title.top, 1);
  EXPECT_LT(title.bottom, band);
}

TEST_F(GraphTest, BoardAndStackLettersStayInsideTheirTilesAndBoxes) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  SetTextStyle(TriplexFont, HorizDir, 0);
  std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8E\x99\x9A\x8F\x92\x80\x90\xA5";
  for (char letter : capitals) {
    std::string text(1, letter);
    SCOPED_TRACE("code " + std::to_string(static_cast<uint8_t>(letter)));
    int c = 3, r = 2;
    // With c = 3 and r = 2 the letter is drawn at (106, 177) and must stay within columns 100 to
    // 133 and rows 180 to 213.
    Drawn(40 * c - 14, 40 * r + 97, text);
    Bounds b = WholeScreenBounds();
    ASSERT_FALSE(b.Empty());
    EXPECT_GE(b.left, 40 * c - 20);
    EXPECT_LE(b.right, 40 * c + 13);
    EXPECT_GE(b.top, 40 * r + 100);
    EXPECT_LE(b.bottom, 40 * r + 133);

    int x = 300, y = 80;  // a word-stack box
    Drawn(x + 10, y + 4, text);
    b = WholeScreenBounds();
    EXPECT_GE(b.left, x);
    EXPECT_LE(b.right, x + 39);
    EXPECT_GE(b.top, y);
    EXPECT_LE(b.bottom, y + 39);
  }
}

TEST_F(GraphTest, TriplexWidthIsTheSumOfAdvancesAndLettersFollowOneAnother) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  SetTextStyle(TriplexFont, HorizDir, 0);
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth("Wi"), TextWidth("W") + TextWidth("i"));
  EXPECT_GT(TextWidth("W"), TextWidth("i"));
  EXPECT_GT(TextWidth(" "), 0);
  SetColor(15);
  std::vector<uint8_t> together = Drawn(50, 60, "Wo\x94");
  ClearScreen();
  // The letters are placed one by one without Drawn, which would wipe the ones before. Each starts
  // where the width of the text before it ends, and the picture must match the whole string's
  // pixel for pixel.
  OutTextXY(50, 60, "W");
  OutTextXY(50 + TextWidth("W"), 60, "o");
  OutTextXY(50 + TextWidth("Wo"), 60, "\x94");
  EXPECT_EQ(Snapshot(), together);
  Bounds b = WholeScreenBounds();
  EXPECT_LE(b.right, 50 + TextWidth("Wo\x94"));
}

TEST_F(GraphTest, AccentedTriplexLettersAreTheirBaseLetterWithAMarkAbove) {
  const std::pair<uint8_t, char> letters[] = {
      {0x8E, 'A'}, {0x99, 'O'}, {0x9A, 'U'}, {0x8F, 'A'}, {0x90, 'E'}, {0xA5, 'N'},
      {0x84, 'a'}, {0x94, 'o'}, {0x81, 'u'}, {0x86, 'a'}, {0x82, 'e'}, {0x85, 'a'},
      {0x83, 'a'}, {0x88, 'e'}, {0x89, 'e'}, {0x8A, 'e'}, {0x93, 'o'}, {0x95, 'o'},
      {0x96, 'u'}, {0x97, 'u'}, {0x98, 'y'}, {0xA0, 'a'}, {0xA2, 'o'}, {0xA3, 'u'}, {0xA4, 'n'},
  };
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  SetTextStyle(TriplexFont, HorizDir, 0);
  SetColor(15);
  for (auto [code, base] : letters) {
    std::string accented(1, static_cast<char>(code));
    std::vector<uint8_t> plain = Drawn(100, 100, std::string(1, base));
    Bounds baseBounds = WholeScreenBounds();
    std::vector<uint8_t> marked = Drawn(100, 100, accented);
    int missing = 0;
    // Counts pixels that the base letter lights and the accented one does not; the accent may add
    // ink but take none away.
    for (size_t i = 0; i < plain.size(); ++i) missing += plain[i] != 0 && marked[i] == 0;
    EXPECT_EQ(missing, 0) << "code " << static_cast<int>(code);
    // Looks only at the rows above the base letter's top, where any ink must belong to the mark.
    EXPECT_GT(CountLit(0, 0, GetMaxX(), baseBounds.top - 1), 0) << "code " << static_cast<int>(code);
    EXPECT_EQ(TextWidth(accented), TextWidth(std::string(1, base)));
  }
}

TEST_F(GraphTest, TheOtherLettersOfTheLanguagesHaveTriplexGlyphs) {
  // Ç ç (cedilla below), ï î ì í (dotless i with a mark), æ Æ ß.
  const uint8_t codes[] = {0x80, 0x87, 0x8B, 0x8C, 0x8D, 0xA1, 0x91, 0x92, 0xE1};
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  SetTextStyle(TriplexFont, HorizDir, 0);
  Drawn(100, 100, "a");
  int xHeightTop = WholeScreenBounds().top;
  for (uint8_t code : codes) {
    std::string text(1, static_cast<char>(code));
    Drawn(100, 100, text);
    Bounds b = WholeScreenBounds();
    EXPECT_FALSE(b.Empty()) << static_cast<int>(code);
    EXPECT_GT(TextWidth(text), 8) << static_cast<int>(code);
    EXPECT_LE(b.bottom, 100 + TextHeight(text) + 7) << static_cast<int>(code);
  }
  Drawn(100, 100, "\x87");  // ç reaches below c
  Bounds cedilla = WholeScreenBounds();
  Drawn(100, 100, "c");
  EXPECT_GT(cedilla.bottom, WholeScreenBounds().bottom);
  Drawn(100, 100, "\x8B");  // ï has two dots above the x-height, not the i's own dot in between
  EXPECT_LT(WholeScreenBounds().top, xHeightTop);
}

// One state of TRIP.CHR, made from the genuine text by contents; a null function means that no
// file is written at all.
struct DamagedFontCase {
  const char* what;
  std::function<std::string(const std::string& genuine)> contents;
};

TEST_F(GraphTest, AMissingOrDamagedTriplexFontFallsBackToTheDefaultFontQuietly) {
  const std::string genuine = ReadFileText(GameFile("TRIP.CHR"));
  // The cases below cut the text at position 40, and substr throws when asked to start past the
  // end.
  ASSERT_GT(genuine.size(), 100u);
  const DamagedFontCase cases[] = {
      {"missing", nullptr},
      {"empty", [](auto&) { return std::string(); }},
      {"cut short", [](auto& g) { return g.substr(0, g.size() / 2); }},
      {"wrong magic", [](auto& g) { return "PK" + g.substr(2); }},
      {"a glyph line of junk", [](auto& g) { return g.substr(0, 40) + "\n65 x y\xff\xfe\n" + g.substr(40); }},
      {"an odd stroke string", [](auto& g) { return g.substr(0, g.find("\n65 ")) + "\n250 -5 5 RRR\n" + g.substr(g.find("\n65 ") + 1); }},
      {"a driver file renamed", [](auto&) { return ReadFileText(GameFile("EGAVGA.BGI")); }},
  };
  for (const DamagedFontCase& c : cases) {
    ASSERT_EQ(Open(Adapter::Vga), grOk);
    // Removed in every case, so that the one with null contents really runs without the file.
    std::filesystem::remove(directory_.In("TRIP.CHR"));
    if (c.contents) directory_.Write("TRIP.CHR", c.contents(genuine));
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, directory_.Dir());  // the font is read afresh for the new screen
    ASSERT_EQ(GraphResult(), grOk);

    SetColor(15);
    // Drawn before TriplexFont is chosen, this is the picture the fall-back must repeat. The
    // literal is split before the e because a hex escape would take that letter as another digit.
    std::vector<uint8_t> bitmap = Drawn(40, 40, "Gr\x94\xE1" "e");
    SetTextStyle(TriplexFont, HorizDir, 0);
    EXPECT_EQ(GraphResult(), grOk) << c.what;
    EXPECT_EQ(TextHeight("j"), 8) << c.what;
    // Five characters of 8 pixels each.
    EXPECT_EQ(TextWidth("Gr\x94\xE1" "e"), 40) << c.what;
    EXPECT_EQ(Drawn(40, 40, "Gr\x94\xE1" "e"), bitmap) << c.what;
  }
}

TEST_F(GraphTest, TheTriplexFontIsReadFromTheDriversDirectory) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);  // TRIP.CHR beside the driver file
  SetTextStyle(TriplexFont, HorizDir, 0);
  // The fall-back font is 8 high, so a greater height shows that the stroked font was really
  // loaded.
  EXPECT_GT(TextHeight("j"), 8);
  SetTextStyle(DefaultFont, HorizDir, 0);
  EXPECT_EQ(TextHeight("j"), 8);
}

// The name entry line: what typing leaves in the text, and what the line shows.
#include <string>

#include "input/text_entry.h"
#include "input_fixture.h"

namespace {

constexpr int16_t EntryX = 10, EntryY = 122;

// The start values describe an empty extent, with left beyond right. If no white pixel is found,
// right stays -1 and the test for a cursor after the text fails, as it should.
struct Extent {
  int left = 10000, right = -1;
};

// The columns in which the line shows white text, between the top and the bottom of its bar.
Extent WhiteColumns() {
  Extent extent;
  for (int y = EntryY; y <= EntryY + 40; ++y)
    for (int x = 0; x <= GetMaxX(); ++x)
      if (GetPixel(x, y) == 15) {
        extent.left = std::min(extent.left, x);
        extent.right = std::max(extent.right, x);
      }
  return extent;
}

const std::string Thirty = "abcdefghijklmnopqrstuvwxyz0123";

}  // namespace

TEST_F(InputTest, TypedKeysMakeTheTextUpToThirtyCharacters) {
  // Some literals are split after a hex escape because C++ would otherwise read the following e as
  // one more hex digit. In the last case X finds the line full and is dropped, Backspace removes
  // the 3, Y takes its place, and Z is dropped again: 29 old characters and a Y.
  struct Case {
    const char* what;
    std::string script;
    std::string text;
  } const cases[] = {
      {"a name", "type Hans Meier\nkey Enter\n", "Hans Meier"},
      {"Enter first", "key Enter\n", ""},
      {"Backspace", "type abc\nkey Backspace\nkey Enter\n", "ab"},
      {"Backspace to empty and on", "type ab\nkey Backspace\nkey Backspace\nkey Backspace\n"
                                    "type c\nkey Enter\n", "c"},
      {"Backspace on empty", "key Backspace\ntype x\nkey Enter\n", "x"},
      {"code page letters", "type M\xC3\xBC\xC3\x9F" "e \xC3\x85" "s\n" "key code 255\nkey Enter\n",
       "M\x81\xE1" "e \x8Fs\xFF"},
      {"extended keys", "key Left\nkey F1\nkey Alt+D\nkey Home\nkey Del\ntype a\nkey Enter\n",
       "a"},
      {"control keys", "key Esc\nkey Tab\nkey Ctrl+A\ntype b\nkey Enter\n", "b"},
      {"the 31st character", "type " + Thirty + "XYZ\nkey Enter\n", Thirty},
      {"room made by Backspace", "type " + Thirty + "X\nkey Backspace\ntype YZ\nkey Enter\n",
       Thirty.substr(0, 29) + "Y"},
  };
  for (const Case& c : cases) {
    CountedString<255> text;
    // The old content must be gone at the end: with Enter as the first key the result has to be
    // empty, not "left over".
    text.Assign("left over");
    EXPECT_EQ(Run(c.script,
                  [&] {
                    SetTextStyle(TriplexFont, HorizDir, 0);
                    TextEntry(TestStyle, EntryX, EntryY, text);
                  }),
              0)
        << c.what;
    EXPECT_EQ(std::string(text.View()), c.text) << c.what;
  }
}

TEST_F(InputTest, TheLineShowsTheTextWithItsCursorOverTheBodyColour) {
  // The case with four W's typed and removed looks for remains. The letters reach far to the right
  // of where the cursor stands in the end, so white that was not cleared would push white.right
  // past cursorEnd.
  struct Case {
    const char* what;
    std::string script;
    std::string shown;  // without the cursor
  } const cases[] = {
      {"Enter first", "key Enter\n", ""},
      {"a name", "type Hans\nkey Enter\n", "Hans"},
      {"typed and taken back", "type WWWW\nkey Backspace\nkey Backspace\nkey Backspace\n"
                               "key Backspace\nkey Enter\n", ""},
      {"a long name cut", "type " + Thirty + "WWWW\nkey Enter\n", Thirty},
  };
  for (const Case& c : cases) {
    CountedString<255> text;
    EXPECT_EQ(
        Run(c.script,
            [&] {
              // TextWidth measures in the current font, so the limits worked out below depend on
              // this setting.
              SetTextStyle(TriplexFont, HorizDir, 0);
              TextEntry(TestStyle, EntryX, EntryY, text);
              // The rightmost white pixel must lie between the end of the text and the end of the
              // text with an underscore added. The lower limit shows that the cursor is still
              // there after Enter, the upper one that nothing else is. The bar's colour is then
              // probed just past that, at cursorEnd + 5.
              const int textEnd = EntryX + TextWidth(c.shown);
              const int cursorEnd = EntryX + TextWidth(c.shown + "_");
              Extent white = WhiteColumns();
              EXPECT_GE(white.left, EntryX) << c.what;
              EXPECT_GE(white.right, textEnd) << c.what << ": no cursor after the text";
              EXPECT_LE(white.right, cursorEnd) << c.what << ": more than text and cursor";
              // The bar reaches from x to the right edge, rows y + 9 to y + 40, and no further.
              EXPECT_EQ(GetPixel(GetMaxX(), EntryY + 9), 11u) << c.what;
              EXPECT_EQ(GetPixel(GetMaxX(), EntryY + 40), 11u) << c.what;
              EXPECT_EQ(GetPixel(cursorEnd + 5, EntryY + 20), 11u) << c.what;
              EXPECT_EQ(GetPixel(GetMaxX(), EntryY + 8), Background) << c.what;
              EXPECT_EQ(GetPixel(GetMaxX(), EntryY + 41), Background) << c.what;
              EXPECT_EQ(GetPixel(EntryX - 1, EntryY + 20), Background) << c.what;
            }),
        0)
        << c.what;
  }
}

TEST_F(InputTest, TextEntryWaitsForEnterEvenWhenTheTimeIsUp) {
  TestClock.TimeUp = true;
  CountedString<255> text;
  // Three ticks pass with the time already up before the first letter arrives. A wait that gave up
  // on the clock, as the picks by key and by mouse do, would return without the "ok".
  EXPECT_EQ(Run("wait 3\ntype ok\nkey Enter\n", [&] { TextEntry(TestStyle, EntryX, EntryY, text); }), 0);
  EXPECT_EQ(std::string(text.View()), "ok");
}

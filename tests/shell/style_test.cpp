// The backdrop on every adapter, the shadowed text, and the style tables' rules per colour scheme.
#include <gtest/gtest.h>

#include "platform/graph.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "shared/style.h"
#include "shell/backdrop_expect.h"
#include "shell/program.h"
#include "shell/shell_fixture.h"

namespace {

// Call it inside the run, while the screen is open; the tests compare the pictures after the run
// has ended.
Picture CopyScreen() {
  const Screen& screen = CurrentScreen();
  return {screen.width, screen.height, screen.pixels};
}

// The -1 defaults match neither a good exit code nor a colour scheme, so a run that never reached
// its end shows up.
struct BackdropRun {
  int exitCode = -1;
  int16_t scheme = -1;
  int bandHeight = 0;
  int titleWidth = 0;
  Picture picture;
};

class StyleTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    directory_.CopyGameFiles(DriverFiles);
  }
  // Starts the program on the adapter and draws the backdrop.
  BackdropRun RunBackdrop(Adapter adapter) {
    BackdropRun run;
    MachineOptions options;
    options.display = adapter;
    options.mouse = false;
    run.exitCode = RunHeadless("", [&] {
      StartUp(*session);
      // Must come before the measurements: TextHeight and TextWidth use the current text style,
      // which is the one the backdrop leaves set.
      DrawBackdrop(session->style);
      run.scheme = session->style.ColourScheme;
      run.bandHeight = TextHeight("j");
      run.titleWidth = TextWidth(TitleLine);
      run.picture = CopyScreen();
    }, options);
    return run;
  }
};

TEST_F(StyleTest, BackdropHasTheBandTheBodyAndTheTitleOnEveryAdapter) {
  for (const BackdropLook& look : BackdropLooks()) {
    SCOPED_TRACE(look.name);
    BackdropRun run = RunBackdrop(look.adapter);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.picture.width, look.width);
    ASSERT_EQ(run.picture.height, look.height);
    EXPECT_EQ(run.scheme, look.scheme);
    int h = run.bandHeight;
    ASSERT_GT(h, 9);
    ASSERT_GT(run.titleWidth, 0);
    ASSERT_LT(run.titleWidth, 640) << "the title must fit the narrowest screen";

    // Beside the title the band is pure fill; below it the whole body is, glyphs included.
    EXPECT_EQ(CountOffFill(run.picture, run.titleWidth + 1, 0, h, look.band, look.bandColour), 0);
    EXPECT_EQ(CountOffFill(run.picture, 0, h, look.height, look.body, look.bodyColour), 0);

    // Under the title every pixel is fill or title.
    int titlePixels = 0, strayPixels = 0;
    for (int y = 0; y < h; ++y) {
      // Column titleWidth is included because the check beside the title starts at titleWidth + 1,
      // so no column of the band is left out.
      for (int x = 0; x <= run.titleWidth && x < look.width; ++x) {
        int pixel = run.picture.At(x, y);
        // Title pixels that equal the fill are skipped, not counted. On Mcga band and title both
        // have colour 1, so only title pixels on the black rows, where y mod 8 is 2, 3, 6 or 7,
        // count towards the 50.
        if (pixel == FillPixel(look.band, look.bandColour, x, y)) continue;
        (pixel == look.titleColour ? titlePixels : strayPixels)++;
      }
    }
    EXPECT_GT(titlePixels, 50);
    EXPECT_EQ(strayPixels, 0);
  }
}

TEST_F(StyleTest, ShadowTextLiesTwoPixelsRightAndDownInBlackUnderWhiteText) {
  constexpr int X = 100, Y = 200;
  const char* text = "Shadow Wj";
  Picture plain, shadowed;
  MachineOptions options;
  options.mouse = false;
  ASSERT_EQ(RunHeadless("", [&] {
    StartUp(*session);
    DrawBackdrop(session->style);
    SetColor(15);
    OutTextXY(X, Y, text);
    plain = CopyScreen();
    // Drawing the backdrop again clears the plain text, which serves only as a mask of where the
    // glyphs lie.
    DrawBackdrop(session->style);
    DrawShadowText(session->style, X, Y, text);
    shadowed = CopyScreen();
  }, options), 0);

  auto inText = [&](int x, int y) { return plain.At(x, y) == 15; };
  int textPixels = 0, shadowPixels = 0;
  for (int y = Y - 10; y < Y + 80; ++y) {
    for (int x = X - 10; x < X + 300; ++x) {
      // The text is tested first because it covers its own shadow. If (100, 200) is text, (102,
      // 202) must be 0 unless it is text itself; everything else is 11, the solid body colour.
      int expected = inText(x, y) ? 15 : inText(x - 2, y - 2) ? 0 : 11;
      ASSERT_EQ(shadowed.At(x, y), expected) << "at " << x << ", " << y;
      textPixels += expected == 15;
      shadowPixels += expected == 0;
    }
  }
  // With no text drawn at all, every pixel would be 11 and the loop would pass; these counts rule
  // that out.
  EXPECT_GT(textPixels, 50);
  EXPECT_GT(shadowPixels, 10);
}

// The tables against the rules each colour scheme follows.
TEST(StyleTables, SchemesFollowTheirRules) {
  // Both tables hold 16 roles per scheme, at index 16 * scheme + role.
  for (int role = 0; role < 16; ++role) {
    SCOPED_TRACE(role);
    EXPECT_EQ(FillPatternTable[role], SolidFill);
    EXPECT_EQ(ColourTable[role], role);
    EXPECT_EQ(ColourTable[16 + role], role == 0 ? 0 : 1);
    // Roles from 1 up cycle through colours 1, 2 and 3: role 1 gives 1, role 11 gives 2 and role
    // 15 gives 3, the band, body and title colours of Vga4 in BackdropLooks.
    EXPECT_EQ(ColourTable[32 + role], role == 0 ? 0 : (role - 1) % 3 + 1);
    EXPECT_EQ(FillPatternTable[32 + role], role < 2 ? SolidFill : CloseDotFill);
    // For scheme 1 the loop checks only the range of the patterns; the exact ones for roles 0, 1
    // and 11 follow below it.
    EXPECT_GE(FillPatternTable[16 + role], SolidFill);
    EXPECT_LE(FillPatternTable[16 + role], CloseDotFill);
  }
  EXPECT_EQ(FillPatternTable[16 + 0], SolidFill);
  EXPECT_EQ(FillPatternTable[16 + 1], LineFill);
  EXPECT_EQ(FillPatternTable[16 + 11], LtSlashFill);
}

}  // namespace

// Writes pictures of the fonts for a person to look at (run with --gtest_also_run_disabled_tests).
#include "graph_fixture.h"

// Paints a sample sheet of both fonts and saves it as a PNG, at the path in an environment
// variable or else at a fixed default. It checks only that opening and writing succeed; judging
// the letters is left to the viewer.
TEST_F(GraphTest, DISABLED_WriteFontSampleForViewing) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  SetFillStyle(SolidFill, 1);
  Bar(0, 0, GetMaxX(), 30);
  SetFillStyle(SolidFill, 15);
  Bar(0, 31, GetMaxX(), GetMaxY());
  SetTextStyle(TriplexFont, HorizDir, 0);
  SetColor(15);
  OutTextXY(0, -9, "Talmero V1.0 by the Talmero makers");
  SetColor(0);
  // Some literals are split because a hex escape would otherwise swallow following letters such as
  // b and e.
  OutTextXY(10, 60, "K\x84se, \x94l, \x9A" "ber, Stra\xE1" "e, \x8E" "rger, \x99sen");
  OutTextXY(10, 100, "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F");
  OutTextXY(10, 140, "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\xA0\xA1\xA2\xA3\xA4\xA5\xE1");
  OutTextXY(10, 180, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  OutTextXY(10, 220, "abcdefghijklmnopqrstuvwxyz 0123456789 jgpqy!?");
  SetTextStyle(DefaultFont, HorizDir, 0);
  OutTextXY(10, 300, "Default font: K\x84se \x94l \x9A" "ber Stra\xE1" "e 0123456789");
  const char* out = std::getenv("TALMERO_LOOK_PNG");
  ASSERT_TRUE(WriteScreenshot(out ? out : "/tmp/talmero_font_look.png"));
}

// The listing's pages and the entry's messages, read off screenshots taken while they wait.
#include <gtest/gtest.h>

#include <string>

#include "hall_fixture.h"
#include "halloffame/hall_entry.h"
#include "halloffame/hall_line.h"
#include "platform/dos.h"

namespace {

constexpr int HeaderY = 32;
constexpr int FirstLineY = 40;
constexpr int PromptY = 479 - 7;
constexpr int LinesPerPage = 479 / 8 - 7;  // 52

// One 8 x 8 character cell band of the listing: the rightmost pixel drawn in colour 0, or -1.
int RightmostInk(const Picture& picture, int y) {
  return RightmostOf(picture, 0, y, y + 7);
}

void FillWordVex(int count) {
  for (int place = 1; place <= count; ++place) {
    const int i = 100 + place - 1;
    Hall.HallOfFame.score[i] = 100000 - place;
    AssignSlot(Hall.HallOfFame.name[i], "Player " + std::to_string(place));
    Hall.HallOfFame.words[i] = 20;
    Hall.HallOfFame.dateTime[i] = PackTime({2026, 12, 22, 18, 15, 0});
    AssignSlot(Hall.HallOfFame.language[i], "English");  // every line is 76 characters
  }
}

// The screen of one page: the header only on the first, then the page's lines, then the prompt.
void ExpectPage(const Picture& page, bool first, int lines, const std::string& which) {
  ASSERT_EQ(page.width, 640) << which;
  ASSERT_EQ(page.height, 480) << which;
  const int header = RightmostInk(page, HeaderY);
  if (first) {
    EXPECT_GE(header, 76 * 8) << which << ": the 77-character header";
    EXPECT_LT(header, 77 * 8) << which;
  } else {
    EXPECT_EQ(header, -1) << which << ": no header after the first page";
  }
  for (int k = 0; FirstLineY + 8 * k + 7 < PromptY; ++k) {
    const int ink = RightmostInk(page, FirstLineY + 8 * k);
    if (k < lines) {
      EXPECT_GE(ink, 75 * 8) << which << ", line " << k;
      EXPECT_LT(ink, 76 * 8) << which << ", line " << k;
    } else {
      EXPECT_EQ(ink, -1) << which << ", line " << k;
    }
  }
  const int prompt = RightmostInk(page, PromptY);  // "Press any key to continue...": 28 cells
  EXPECT_GE(prompt, 27 * 8) << which;
  EXPECT_LT(prompt, 28 * 8) << which;
}

struct PagesCase {
  int entries;
  std::vector<int> pageLines;  // lines on each screen that waits for a key
};

class HallListing : public HallTest, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(HallListing, PagesHoldFiftyTwoLinesEach) {
  const PagesCase& c = GetParam();
  directory_.CopyGameFiles(GraphicsFiles);
  FillWordVex(c.entries);
  Hall.HallOfFame.score[200] = 5;  // BagoVex's first place is not WordVex's 101st
  Result.mode = 1;
  std::string script;
  for (std::size_t page = 0; page < c.pageLines.size(); ++page)
    script += "screenshot page" + std::to_string(page) + ".png\nkey Enter\n";
  ASSERT_EQ(Run(script, [] {
    OpenScreen();
    ListHallOfFame(Hall, TestPlayer(), TestStyle, Result.mode);
  }), 0);
  for (std::size_t page = 0; page < c.pageLines.size(); ++page)
    ExpectPage(ReadIndexedPng(directory_ / ("page" + std::to_string(page) + ".png")), page == 0,
               c.pageLines[page], std::to_string(c.entries) + " entries, page " + std::to_string(page));

  // One key fewer leaves the listing waiting.
  script.resize(script.rfind("key Enter"));
  EXPECT_EQ(Run(script, [] {
    OpenScreen();
    ListHallOfFame(Hall, TestPlayer(), TestStyle, Result.mode);
  }), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, HallListing,
                         ::testing::Values(PagesCase{0, {0}}, PagesCase{1, {1}},
                                           PagesCase{51, {51}},
                                           PagesCase{LinesPerPage, {LinesPerPage, 0}},
                                           PagesCase{53, {LinesPerPage, 1}},
                                           PagesCase{100, {LinesPerPage, 48}}));

TEST_F(HallTest, ListingStopsAtTheFirstEmptyPlace) {
  directory_.CopyGameFiles(GraphicsFiles);
  FillWordVex(10);
  Hall.HallOfFame.score[100 + 4] = 0;  // place 5 empty: places 6 to 10 are not shown
  Result.mode = 1;
  ASSERT_EQ(Run("screenshot list.png\nkey Enter\n", [] {
    OpenScreen();
    ListHallOfFame(Hall, TestPlayer(), TestStyle, Result.mode);
  }), 0);
  ExpectPage(ReadIndexedPng(directory_ / "list.png"), true, 4, "first empty at place 5");
}

// The rightmost pixel of the text colour lies at the end of the text drawn at (10, y). The
// triplex letters stand 9 to 37 pixels below the top of their text box, descenders included.
void ExpectMessage(const Picture& picture, int y, int width, const std::string& text) {
  const int right = RightmostOf(picture, 15, y + 9, y + 37);
  EXPECT_GE(right, 10 + width - 8) << text;
  EXPECT_LE(right, 10 + width) << text;
}

// A line the entry writes at (10, y).
struct Message {
  int y;
  const char* text;
};

TEST_F(HallTest, MessagesTellWhetherTheScoreEnters) {
  directory_.CopyGameFiles(GraphicsFiles);
  const struct {
    int32_t score;
    const char* script;
    const char* shot;  // the screenshot the script takes
    std::vector<Message> messages;
  } cases[] = {
      {10, "screenshot low.png\nkey Enter\nkey Enter\n", "low.png",
       {{60, "Not enough points to enter"}, {90, "the Hall of Fame."}}},
      {11, "type Bob\nscreenshot high.png\nkey Enter\nkey Enter\n", "high.png",
       {{60, "You entered the Hall of Fame!"}, {90, "Enter your name:"}, {122, "Bob_"}}},
  };
  Hall.HallOfFame.score[99] = 10;
  for (const auto& c : cases) {
    Result.score = c.score;
    std::vector<int> widths;  // of the messages in the triplex font, measured in the run
    ASSERT_EQ(Run(c.script, [&] {
      OpenScreen();
      SetTextStyle(TriplexFont, HorizDir, 0);
      for (const Message& message : c.messages) widths.push_back(TextWidth(message.text));
      EnterHallOfFame(Hall, TestPlayer(), TestStyle, TestClock, Result);
    }), 0);
    const Picture shot = ReadIndexedPng(directory_ / c.shot);
    for (std::size_t i = 0; i < c.messages.size(); ++i)
      ExpectMessage(shot, c.messages[i].y, widths[i], c.messages[i].text);
  }
}

}  // namespace

// The game's test bench: word-list files, scripts, in-process runs with tick checks, screen reads.
#include "game/game_fixture.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/board.h"
#include "game/scoring.h"
#include "game/selection.h"
#include "input/mouse.h"
#include "lexicon/language_menu.h"
#include "lexicon/lexicon_store.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/screen.h"
#include "shared/clock.h"
#include "shared/style.h"
#include "shell/program.h"

// --- Script ------------------------------------------------------------------------------------

Script& Script::Line(const std::string& line) {
  text += line + "\n";
  return *this;
}

Script& Script::Key(const std::string& name) { return Line("key " + name); }

Script& Script::Wait(int ticks) { return Line("wait " + std::to_string(ticks)); }

// Sends one arrow key for each step from the cell where the script believes the cursor to be: from
// 1,1 to 3,2 it is Right, Right, Down. Arrow keys sent through Key directly are not counted in
// column_ and row_.
Script& Script::CursorTo(int c, int r) {
  for (; column_ < c; ++column_) Key("Right");
  for (; column_ > c; --column_) Key("Left");
  for (; row_ < r; ++row_) Key("Down");
  for (; row_ > r; --row_) Key("Up");
  return *this;
}

// Adds nothing to the script; it only sets the tracked cursor back to cell 1,1. The tracked
// pointer stays where it was.
Script& Script::NewGame() {
  column_ = 1;
  row_ = 1;
  return *this;
}

// The script's mouse moves are relative, so the last target is remembered: from 37,157 to 77,157
// the line is "mouse move 40 0".
Script& Script::PointerTo(int x, int y) {
  Line("mouse move " + std::to_string(x - pointerX_) + " " + std::to_string(y - pointerY_));
  pointerX_ = x;
  pointerY_ = y;
  return *this;
}

Script& Script::Click(const std::string& button) { return Line("click " + button); }

Script& Script::MouseChoose(int c, int r, const std::string& button) {
  return PointerToCell(c, r).Click(button);
}

// 17 pixels in from the left and the top is the middle of a 34-pixel tile.
Script& Script::PointerToCell(int c, int r) { return PointerTo(TileLeft(c) + 17, TileTop(r) + 17); }

// --- Screen ------------------------------------------------------------------------------------

uint8_t Pixel(int x, int y) {
  const Screen& screen = CurrentScreen();
  // The pixels lie row by row. at() throws beyond the last one, but an x past the width would read
  // from the next row.
  return screen.pixels.at(static_cast<size_t>(y) * screen.width + x);
}

// Both corners belong to the area, and the pixels come row by row from the top.
std::vector<uint8_t> Area(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> pixels;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) pixels.push_back(Pixel(x, y));
  }
  return pixels;
}

// The set drops repeats and sorts, so callers must write the expected colours in ascending order.
std::vector<uint8_t> ColoursIn(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> pixels = Area(x1, y1, x2, y2);
  std::set<uint8_t> colours(pixels.begin(), pixels.end());
  return {colours.begin(), colours.end()};
}

std::vector<uint8_t> AreaAfter(int x1, int y1, int x2, int y2, const std::function<void()>& draw) {
  const Screen& screen = CurrentScreen();
  // This has to be a copy, since draw changes the pixels that screen refers to.
  const std::vector<uint8_t> saved = screen.pixels;
  draw();
  std::vector<uint8_t> drawn = Area(x1, y1, x2, y2);
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const uint8_t colour = saved[static_cast<size_t>(y) * screen.width + x];
      // Only pixels are put back; a colour or fill that draw selected is not reset here.
      if (Pixel(x, y) != colour) PutPixel(x, y, colour);
    }
  }
  return drawn;
}

std::string ChosenCells(const GameState& game) {
  std::string text;
  for (int k = 1; k <= game.letterCount; ++k) {
    const Cell cell = ChosenCell(game, k);
    text += "(" + std::to_string(cell.column) + "," + std::to_string(cell.row) + ")";
  }
  return text;
}

// A blank follows each word, the last one too: "AB BA ". With no words found the text is empty.
std::string FoundWords(const GameState& game) {
  std::string words;
  for (int k = 1; k <= game.foundCount; ++k) {
    words += std::string(game.found[k].letters.View()) + " ";
  }
  return words;
}

bool MessageAreaIsEmpty() {
  const ScreenArea area = MessageArea();
  return ColoursIn(area.x1, area.y1, area.x2, area.y2) == std::vector<uint8_t>{RoleBody};
}

int TileLeft(int c) { return 40 * c - 20; }
int TileTop(int r) { return 40 * r + 100; }
// Counted from the right edge of the screen: with a GetMaxX() of 639, column 1 is at 229.
int StackBoxX(int c) { return GetMaxX() - 450 + 40 * c; }
int StackBoxY(int r) { return 40 * r; }

// --- Runs --------------------------------------------------------------------------------------

namespace {

InterruptHandler ChainedTimer;
uint64_t ProbeTicks = 0;
// Keyed by tick, so there is one check for a tick.
std::map<uint64_t, std::function<void()>> Probes;

void ProbeTick(void*) {
  // The handler that was there before runs first, so a check sees the state after that tick's
  // work.
  CallInterruptHandler(ChainedTimer);
  // Counting comes before the lookup, so the first tick is 1 and a check for tick 0 would not run.
  ++ProbeTicks;
  auto probe = Probes.find(ProbeTicks);
  if (probe != Probes.end()) probe->second();
}

void InstallProbes() {
  // The count starts again with each run, but the checks stay, so a second Run in the same test
  // meets them again.
  ProbeTicks = 0;
  ChainedTimer = GetIntVec(TimerInterrupt);
  SetIntVec(TimerInterrupt, {ProbeTick, nullptr});
}

}  // namespace

void GameTest::SetUp() {
  directory.CopyGameFiles(GraphicsFiles);
  options.headless = true;
  options.mouse = false;
  options.seed = 1;
  Probes.clear();
}

void GameTest::TearDown() {
  // Checks may refer to a test's local variables, and CurrentSession points into the fixture's
  // session, so neither may outlive the test.
  Probes.clear();
  CurrentSession = nullptr;
}

void GameTest::WriteLexicon(std::string_view alphabet, const std::vector<std::string>& words) {
  directory.Write("TALTEST.LEX", LexiconBytes("Test", alphabet, words));
}

int GameTest::Run(const std::string& script, const std::function<void()>& body) {
  // Each run gets a session of its own. It stays after the run, until the next Run replaces it or
  // the fixture goes.
  session = std::make_unique<Session>();
  session->player = std::make_unique<LivePlayer>(session->Picking(), NoPathSign(session->style));
  CurrentSession = session.get();
  const int code = RunHeadless(
      script,
      [&] {
        StartUp(*session);
        // After StartUp, so that the probe chains to the timer handler in place by then. Ticks are
        // counted from here and include the loading of the word list.
        InstallProbes();
        Languages& languages = session->languages;
        // The one test list is entered by hand at index 1, and WriteLexicon must have written its
        // file before this run.
        languages.LexiconCount = 1;
        languages.LexiconFileNames[1].Assign("TALTEST.LEX");
        languages.LanguageNames[1].Assign("Test");
        languages.CurrentLanguage.Assign("Test");
        LoadLexicon(session->lexicon, session->clock, "TALTEST.LEX");
        body();
        ShutDown(*session);
      },
      options);
  return code;
}

void GameTest::AtTick(uint64_t n, std::function<void()> check) { Probes[n] = std::move(check); }

int GameTest::PlayGame(int mode, const std::string& script, std::string_view layout,
                       const std::function<void()>& after) {
  return Run(script, [&] {
    // The layout is cut to the board's cells, 35 for mode 2; a shorter one leaves the remaining
    // cells as drawn.
    BeginGame(mode, layout.substr(0, ModeTable[mode].columns * ModeTable[mode].rows));
    SelectionLoop(S(), game);
    // Runs when the selection has ended but before ShutDown, so it can still read the screen and
    // the session.
    after();
  });
}

void GameTest::BeginGame(int mode, std::string_view layout) {
  const Style& style = session->style;
  DrawBackdrop(style);
  Board board = FillBoard(session->lexicon, ModeTable[mode].columns, ModeTable[mode].rows);
  for (size_t i = 0; i < layout.size(); ++i) {
    // The layout reads row by row, unlike FillBoard's columns: with 5 columns, i = 6 is column 2,
    // row 2. The tints stay as drawn.
    board.letters[i % board.columns + 1][i / board.columns + 1] = static_cast<uint8_t>(layout[i]);
  }
  session->clock.TimeUp = false;
  // The game takes the board only after the layout is in, so its letters match those drawn below.
  game = NewGame(static_cast<int16_t>(mode), board);
  DrawBoardTiles(style, board);
  DrawBoardLetters(style, board);
  StartSelection(*session, game);
}

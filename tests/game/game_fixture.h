// The game's test bench: a directory of each test's own with small word lists, games played
// in-process on the headless machine, checks run inside chosen timer ticks, and screen readers.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/session.h"
#include "rules/rules.h"
#include "platform/machine.h"
#include "support/lexicon_bytes.h"
#include "support/test_directory.h"

// The lines of a headless script, with the keyboard cursor and the mouse pointer followed so
// that cells can be chosen by their place on the board.
class Script {
 public:
  Script& Line(const std::string& line);
  Script& Key(const std::string& name);
  Script& Wait(int ticks);
  // The keyboard cursor over a board cell (1-based), walked there with the cursor keys.
  Script& CursorTo(int c, int r);
  Script& KeyChoose(int c, int r) { return CursorTo(c, r).Key("Enter"); }
  // Every game starts with the cursor on the top-left cell.
  Script& NewGame();
  // The pointer to a screen pixel, and clicks.
  Script& PointerTo(int x, int y);
  Script& Click(const std::string& button = "left");
  // The middle of a board cell under the pointer, then a click.
  Script& MouseChoose(int c, int r, const std::string& button = "left");
  Script& PointerToCell(int c, int r);
  // A button pressed or let go alone, as a slide starts and ends.
  Script& Press(const std::string& button = "left") { return Line("mouse down " + button); }
  Script& Release(const std::string& button = "left") { return Line("mouse up " + button); }

  std::string text;

 private:
  int column_ = 1, row_ = 1;
  int pointerX_ = 0, pointerY_ = 0;
};

// One colour number of the screen, and a rectangle of them (corners included), row by row.
uint8_t Pixel(int x, int y);
std::vector<uint8_t> Area(int x1, int y1, int x2, int y2);
// The colours in a rectangle that occur, each once.
std::vector<uint8_t> ColoursIn(int x1, int y1, int x2, int y2);
// What a rectangle would look like after draw(): drawn, read, then the screen put back.
std::vector<uint8_t> AreaAfter(int x1, int y1, int x2, int y2, const std::function<void()>& draw);

// Every cell its own letter, row by row: A B C D E / F G H I J / K L M N O / ...
inline const std::string Lettered = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghi";
constexpr int EasyVex = 0, WordVex = 1, BagoVex = 2;

// The chosen cells as "(c,r)(c,r)...", the words found as "ONE TWO ", and whether the message
// area shows nothing but the playing field.
std::string ChosenCells(const GameState& game);
std::string FoundWords(const GameState& game);
bool MessageAreaIsEmpty();

// Places of the board and of the word stack (W = GetMaxX), 1-based as the game counts them.
int TileLeft(int c);
int TileTop(int r);
int StackBoxX(int c);
int StackBoxY(int r);

// The session of the test that runs now: the game's state its run plays on.
inline Session* CurrentSession = nullptr;
inline Session& S() { return *CurrentSession; }

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The word list of the run, as TALTEST.LEX.
  void WriteLexicon(std::string_view alphabet, const std::vector<std::string>& words);

  // Runs body on a started machine (graphics open, clock installed, lexicon loaded, game state
  // as at the start of a run) and shuts down; returns the exit code.
  int Run(const std::string& script, const std::function<void()>& body);
  // check runs inside the n-th timer tick of the run (the first is 1), after the clock's own work.
  void AtTick(uint64_t n, std::function<void()> check);

  // A game set up in game as the loop of games does it, "Ready!" left out: mode, a fresh board
  // (its letters replaced by layout, row by row, when given), the panel, then the clock starts.
  void BeginGame(int mode, std::string_view layout = {});
  // Runs script over one game of mode from its start until the time is up (the board's first
  // letters those of layout), then after.
  int PlayGame(int mode, const std::string& script, std::string_view layout,
               const std::function<void()>& after);

  GameState game;
  std::unique_ptr<Session> session;

  MachineOptions options;
  TestDirectory directory{"game"};
};

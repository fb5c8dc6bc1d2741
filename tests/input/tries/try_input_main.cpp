// A try-out program for the input area: picks on a board grid or a name typed into the entry
// line, in the real window, each result written to standard output for a person or a script.
//   try_input pick|keys|entry [machine options]
#include <cstdio>
#include <cstring>
#include <string>

#include "input/keys.h"
#include "input/mouse.h"
#include "input/text_entry.h"
#include "platform/graph.h"
#include "platform/machine.h"
#include "platform/window/window_backend.h"
#include "shared/style.h"

namespace {

constexpr int Columns = 5, Rows = 7, Cell = 40;
constexpr int Picks = 6;

// What the game would hold of the mouse, the clock and the look.
MouseState Mouse;
Clock TestClock;
Style TestStyle;

void OpenScreen() {
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  DrawBackdrop(TestStyle);
}

// The BagoVex board's cells, tinted in turn, so that a pick can be seen against them.
void DrawCells() {
  for (int c = 0; c < Columns; ++c) {
    for (int r = 0; r < Rows; ++r) {
      SelectFill(TestStyle, 9 + (c + r) % 7);
      Bar(20 + c * Cell, 140 + r * Cell, 20 + (c + 1) * Cell - 1, 140 + (r + 1) * Cell - 1);
    }
  }
}

void TryMousePicks() {
  ResetMouse(Mouse);
  std::printf("mouse present: %s\n", Mouse.MousePresent ? "yes" : "no");
  DrawCells();
  for (int n = 0; n < Picks; ++n) {
    const GridPick pick = MousePick(Mouse, TestClock, {20, 140, Columns - 1, Rows - 1, Cell, Cell});
    std::printf("pick at %d, %d: column %u row %u buttons %d\n", Mouse.MouseX, Mouse.MouseY, pick.column,
                pick.row, pick.buttons);
    std::fflush(stdout);
  }
}

void TryKeyPicks() {
  DrawCells();
  GridPick pick;
  for (int n = 0; n < Picks; ++n) {
    pick = KeyPick(TestClock, TestStyle, pick.column, pick.row, {18, 138, Columns - 1, Rows - 1, Cell, Cell}, 11);
    std::printf("key %u: column %u row %u\n", pick.key, pick.column, pick.row);
    std::fflush(stdout);
  }
}

void TryEntry() {
  CountedString<255> name;
  TextEntry(TestStyle, 10, 122, name);
  std::printf("name of %u characters:", name.length);
  for (uint8_t i = 0; i < name.length; ++i) std::printf(" %02X", name[i]);
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: try_input pick|keys|entry [machine options]\n");
    return 2;
  }
  const std::string what = argv[1];
  argv[1] = argv[0];
  MachineOptions options;
  std::string message;
  if (ParseCommandLine(argc - 1, argv + 1, options, message) != 0) {
    std::fprintf(stderr, "try_input: %s\n", message.c_str());
    return 2;
  }
  InstallStopSignals();
  return RunMachine(
      options,
      [&] {
        OpenScreen();
        if (what == "pick") TryMousePicks();
        if (what == "keys") TryKeyPicks();
        if (what == "entry") TryEntry();
      },
      CreateWindowBackend);
}

// The order of the whole run: start-up with its two fatal checks, the games, and shut-down.
#include "shell/program.h"

#include "game/modes.h"
#include "halloffame/hall_table.h"
#include "input/mouse.h"
#include "lexicon/language_menu.h"
#include "lexicon/lexicon_store.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "shared/clock.h"
#include "shared/style.h"
#include "shell/fallbacks.h"

namespace {

// InitGraph's driver and mode, read and written back; after the resolution check the mode
// variable holds the colour scheme.
int16_t GraphDriver = 0;
int16_t GraphMode = 0;
int16_t GraphError = 0;

constexpr int MinMaxX = 639;
constexpr int MinMaxY = 479;

// Exit code of a run that could not start: the game reports it as a failure.
constexpr int StartFailure = 1;

void OpenGraphics() {
  GraphDriver = Detect;
  InitGraph(GraphDriver, GraphMode, "");
  GraphError = GraphResult();
  if (GraphError == grFileNotFound) {
    // Always the VGA driver, even when detection had chosen VESA16.
    GraphDriver = VGA;
    GraphMode = VGAHi;
    InitGraph(GraphDriver, GraphMode, FindDriverDirectory(0));
    GraphError = GraphResult();
  }
}

int16_t SchemeForMaxColour(int maxColour) {
  if (maxColour == 1) return 1;
  if (maxColour == 3) return 2;
  return 0;
}

}  // namespace

void StartUp() {
  Randomize();
  RegisterVesa16();
  OpenGraphics();
  if (GraphError != grOk) {
    ClrScr();
    WriteLn("Fatal error: Couldn't open graphics mode for output!");
    Halt(StartFailure);
  }
  ClearLexiconStore();
  LoadHallOfFame();
  ResetMouse();
  if (GetMaxX() < MinMaxX || GetMaxY() < MinMaxY) {
    CloseGraph();
    WriteLn("Your graphics system is not capable of the requiring resolution!");
    Halt(StartFailure);
  }
  GraphMode = SchemeForMaxColour(GetMaxColor());
  ColourScheme = GraphMode;
  ClockInstall();  // last: from here on the tick runs beside the main line
}

void ShutDown() {
  ClockRemove();
  CloseGraph();
  ReleaseLexiconStore();
}

void TalmeroMain() {
  StartUp();
  // A word list the page could not fetch leaves the player at the language menu, to choose again.
  while (!LoadLexicon(SelectLanguage())) {
  }
  PlayLoop();
  ShutDown();
}

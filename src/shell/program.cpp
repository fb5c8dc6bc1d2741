// The order of the whole run: start-up with its two fatal checks, the games, and shut-down.
#include "shell/program.h"

#include <memory>
#include <string>

#include "game/modes.h"
#include "game/recorder.h"
#include "game/replay.h"
#include "game/scoring.h"
#include "platform/additions.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "rules/sha256.h"
#include "shell/fallbacks.h"

namespace {

constexpr int MinMaxX = 639;
constexpr int MinMaxY = 479;

// Exit code of a run that could not start: the game reports it as a failure.
constexpr int StartFailure = 1;

// InitGraph's driver and mode, read and written back; after the resolution check the mode
// variable holds the colour scheme.
struct GraphOpening {
  int16_t driver = 0;
  int16_t mode = 0;
  int16_t error = 0;
};

GraphOpening OpenGraphics() {
  GraphOpening graph;
  graph.driver = Detect;
  InitGraph(graph.driver, graph.mode, "");
  graph.error = GraphResult();
  if (graph.error == grFileNotFound) {
    // Always the VGA driver, even when detection had chosen VESA16.
    graph.driver = VGA;
    graph.mode = VGAHi;
    InitGraph(graph.driver, graph.mode, FindDriverDirectory(0));
    graph.error = GraphResult();
  }
  return graph;
}

int16_t SchemeForMaxColour(int maxColour) {
  if (maxColour == 1) return 1;
  if (maxColour == 3) return 2;
  return 0;
}

// After the word list is loaded: what recording, playing back or the day's board needs of it.
void PrepareRecordedGames(Session& session, const std::string& fileName) {
  session.wordListFile = fileName;
  const bool recording = RecordingWanted() || DailyWanted();  // every daily game is recorded
  if (!recording && session.replay == nullptr) return;
  session.wordListHash = Sha256Hex(StoredBytes(session.lexicon));
  if (session.replay != nullptr) session.replay->CheckWordList(fileName, session.wordListHash);
  if (recording) {
    session.recorder = std::make_unique<GameRecorder>(
        fileName, session.wordListHash, std::string(session.languages.CurrentLanguage.View()));
  }
}

}  // namespace

void StartUp(Session& session) {
  Randomize();
  session.boardSeed = RandomSeed();
  RegisterVesa16();
  GraphOpening graph = OpenGraphics();
  if (graph.error != grOk) {
    ClrScr();
    WriteLn("Fatal error: Couldn't open graphics mode for output!");
    Halt(StartFailure);
  }
  ClearLexiconStore(session.lexicon);
  LoadHallOfFame(session.hall);
  ResetMouse(session.mouse);
  if (GetMaxX() < MinMaxX || GetMaxY() < MinMaxY) {
    CloseGraph();
    WriteLn("Your graphics system is not capable of the requiring resolution!");
    Halt(StartFailure);
  }
  graph.mode = SchemeForMaxColour(GetMaxColor());
  session.style.ColourScheme = graph.mode;
  ClockInstall(session.clock);  // last: from here on the tick runs beside the main line
}

void ShutDown(Session& session) {
  ClockRemove(session.clock);
  CloseGraph();
  ReleaseLexiconStore(session.lexicon);
}

void TalmeroMain() {
  // On the heap: the session holds the Hall of Fame and the menus' tables, which a small stack
  // (the page's) need not carry.
  auto session = std::make_unique<Session>();
  std::unique_ptr<ReplayPlayer> replay = ReplayOf(*session);
  if (replay) {
    session->replay = replay.get();
    session->player = std::move(replay);
  } else {
    session->player = std::make_unique<LivePlayer>(session->Picking(), NoPathSign(session->style));
  }
  StartUp(*session);
  // A word list the page could not fetch leaves the player at the language menu, to choose again.
  std::string fileName;
  do {
    const int16_t chosen =
        SelectLanguage(session->languages, *session->player, session->style, session->clock);
    fileName = std::string(session->languages.LexiconFileNames[chosen].View());
  } while (!LoadLexicon(session->lexicon, session->clock, fileName));
  PrepareRecordedGames(*session, fileName);
  PlayLoop(*session);
  ShutDown(*session);
}

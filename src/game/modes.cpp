// The mode menu, then one game after another in that mode until the player answers Esc; with
// --daily the one game on the board of the day.
#include "game/modes.h"

#include <string>

#include "game/board.h"
#include "game/daily_game.h"
#include "game/game_history.h"
#include "game/game_reading.h"
#include "game/missed_words.h"
#include "game/recorder.h"
#include "game/replay.h"
#include "game/selection.h"
#include "halloffame/hall_entry.h"
#include "platform/additions.h"
#include "platform/graph.h"
#include "rules/board_words.h"
#include "shared/reader_text.h"

namespace {

// One line of the "Ready!" button's bevel; y is counted from the bottom of the screen (GetMaxY).
struct BevelLine {
  int role;
  int x1, y1, x2, y2;
};

constexpr BevelLine ReadyBevel[] = {
    // top edge
    {RoleLight, 20, -50, 120, -50},
    {RoleLight, 20, -49, 119, -49},
    {RoleLight, 20, -48, 118, -48},
    // left edge
    {RoleLight, 20, -50, 20, -15},
    {RoleLight, 21, -50, 21, -16},
    {RoleLight, 22, -50, 22, -17},
    // the corners where light and shade meet, in the face's role
    {RoleButtonFace, 120, -50, 118, -48},
    {RoleButtonFace, 20, -15, 22, -17},
    // right edge
    {RoleButtonShade, 120, -49, 120, -15},
    {RoleButtonShade, 119, -48, 119, -15},
    {RoleButtonShade, 118, -47, 118, -15},
    // bottom edge
    {RoleButtonShade, 23, -17, 120, -17},
    {RoleButtonShade, 22, -16, 120, -16},
    {RoleButtonShade, 21, -15, 120, -15},
};

// The face of the button, also the area that is wiped when it is dismissed.
constexpr int ReadyLeft = 20, ReadyTop = -50, ReadyRight = 120, ReadyBottom = -15;

std::string ModeRowText(const void*, uint16_t, uint16_t row) {
  return MenuRowText(ModeTable[row].label, row, ModeCount);
}

// The mode menu's picking grid: one column of three labels, the same for mouse and keyboard.
constexpr PickGrid ModeMenuGrid = {.originX = 18, .originY = 73,
                                   .keyOriginX = 18, .keyOriginY = 73,
                                   .lastColumn = 0, .lastRow = 2,
                                   .cellWidth = 140, .cellHeight = 31,
                                   .eraseRole = RoleInk,
                                   .names = {ModeRowText, nullptr}};

// The GameMode: the row of the menu that was picked.
int16_t ChooseMode(Session& session) {
  const Style& style = session.style;
  DrawBackdrop(style);
  SelectFill(style, RoleInk);
  Bar(10, 60, 203, 175);
  SelectColour(style, RoleLight);
  OutTextXY(20, 65, ModeTable[0].label);
  OutTextXY(20, 96, ModeTable[1].label);
  OutTextXY(20, 127, ModeTable[2].label);
  SelectColour(style, RoleMenuFrame);
  Rectangle(10, 60, 203, 175);
  Rectangle(12, 62, 201, 173);
  const std::string labels[] = {ModeTable[0].label, ModeTable[1].label, ModeTable[2].label};
  DescribeMenu("Choose a mode", labels);

  return static_cast<int16_t>(session.player->PickInMenu(ModeMenuGrid).row);
}

void DrawReadyButton(const Style& style) {
  const int y = GetMaxY();
  SelectFill(style, RoleButtonFace);
  Bar(ReadyLeft, y + ReadyTop, ReadyRight, y + ReadyBottom);
  for (const BevelLine& line : ReadyBevel) {
    SelectColour(style, line.role);
    Line(line.x1, y + line.y1, line.x2, y + line.y2);
  }
  SelectColour(style, RoleInk);
  OutTextXY(24, y - 57, "Ready!");
}

void WipeReadyButton(const Style& style) {
  const int y = GetMaxY();
  SelectFill(style, RoleBody);
  Bar(ReadyLeft, y + ReadyTop, ReadyRight, y + ReadyBottom);
}

// A fresh game of the mode on a new board, its tiles drawn without letters, waiting at "Ready!".
GameState PrepareGame(Session& session, int16_t mode) {
  DrawBackdrop(session.style);
  if (session.replay != nullptr) session.replay->SeedForGame();
  if (DailyWanted()) SeedForTheDay(session, mode);
  const Board board = FillBoard(session.lexicon, ModeTable[mode].columns, ModeTable[mode].rows);
  ++session.boardNumber;
  session.clock.TimeUp = false;
  DrawBoardTiles(session.style, board);
  DrawReadyButton(session.style);
  DescribeNewGame(mode);
  return NewGame(mode, board);
}

// What the Hall of Fame takes of a finished game.
GameResult ResultOf(const Session& session, const GameState& game) {
  GameResult result;
  result.score = game.score;
  result.words = static_cast<uint16_t>(game.foundCount);
  result.mode = game.mode;
  result.language.Assign(session.languages.CurrentLanguage.View());
  return result;
}

void PlayGame(Session& session, int16_t mode) {
  GameState game = PrepareGame(session, mode);
  if (session.recorder) {
    session.recorder->GameStarts(game, session.boardSeed, session.boardNumber,
                                 session.daily ? session.daily->date : std::string());
  }
  session.player->DismissReady();
  WipeReadyButton(session.style);
  DrawBoardLetters(session.style, game.board);
  DescribeBoard(game.board);
  StartSelection(session, game);
  SelectionLoop(session, game);
  // The game is over: it goes into the history with the clock already idle, as the Hall of Fame
  // would set it next, so that writing the line takes no tick from the game.
  ClockSetIdle(session.clock);
  const auto total = static_cast<int32_t>(
      WordsOnBoard(session.lexicon.words->Index(), game.mode, game.board).size());
  KeepInHistory(session, game, total);
  if (MissedWordsWanted()) ShowMissedWords(session, game);
  const CountedString<255> name =
      EnterHallOfFame(session.hall, *session.player, session.style, session.clock,
                      ResultOf(session, game));
  if (session.recorder) session.recorder->GameEnds(game, name);
  if (session.daily) FinishDailyGame(session, game, total);
}

// Asks whether to go on; only Esc ends the run.
bool PlayerWantsAnotherGame(Session& session) {
  const int half = GetMaxY() / 2;
  DrawShadowText(session.style, 10, static_cast<int16_t>(half - 15), "Press ESC to quit or any");
  DrawShadowText(session.style, 10, static_cast<int16_t>(half + 15), "other key to continue.");
  Describe(ReaderTopic::Prompt, "Press ESC to quit or any other key to continue.");
  return session.player->WantsAnotherGame();
}

}  // namespace

void PlayLoop(Session& session) {
  session.mode = ChooseMode(session);
  // The board of the day is played once: its result to share ends the run, with no prompt.
  if (DailyWanted()) return PlayGame(session, session.mode);
  do {
    PlayGame(session, session.mode);
  } while (PlayerWantsAnotherGame(session));
}

// A finished game's line of the history: when it ended, the list, the mode, the board, the score,
// the words found of the board's and the longest.
#include "game/game_history.h"

#include "game/replay.h"
#include "halloffame/hall_table.h"
#include "platform/additions.h"
#include "platform/dos.h"
#include "rules/calendar.h"
#include "rules/cp437.h"

HistoryEntry HistoryEntryOf(const Session& session, const GameState& game, int32_t total) {
  HistoryEntry entry;
  entry.time = UtcTimeText(UtcNow());
  entry.language = Cp437ToUtf8(session.languages.CurrentLanguage.View());
  entry.wordList = session.wordListFile;
  entry.mode = game.mode;
  if (session.daily) {
    entry.daily = session.daily->date;
  } else {
    entry.seed = session.boardSeed;
    entry.game = session.boardNumber;
  }
  entry.score = game.score;
  entry.found = game.foundCount;
  entry.total = total;
  entry.longest = Cp437ToUtf8(LongestFoundWord(game));
  return entry;
}

void KeepInHistory(const Session& session, const GameState& game, int32_t total) {
  if (session.replay != nullptr) return;
  std::string reason;
  // The history is shared as the Hall of Fame is, by whoever may save to it.
  if (!AppendToHistory(FormatHistoryLine(HistoryEntryOf(session, game, total)), HallFile, reason)) {
    WriteErrorLine("talmero: cannot add the game to the history " + HistoryPath() + ": " + reason);
  }
}

// The recorded games played back: the recorded language and mode chosen, the board dealt from the
// recorded seed, each move made when the game's clock reaches its tick, the name typed; what each
// game gave is said, and a game that does not come out as recorded ends the run with exit code 1.
#include "game/replay.h"

#include "game/board.h"
#include "game/move_picture.h"
#include "input/keys.h"
#include "input/text_entry.h"
#include "lexicon/lexicon_failure.h"
#include "platform/additions.h"
#include "platform/ascii_case.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "rules/cp437.h"

namespace {

// Nothing is played under this code: it is for a replay file that cannot be read or parsed, while
// ReplayDiffers comes after the playing, once faulty_ is set.
constexpr int BadReplay = 2;
constexpr int ReplayDiffers = 1;

// How long the replay lingers where a player would read or type, in ticks.
constexpr uint32_t ReadyPause = 18;
constexpr uint32_t PagePause = 36;
constexpr uint32_t KeystrokePause = 3;

}  // namespace

// The list must hold at least one game, as Game() indexes it without a check.
ReplayPlayer::ReplayPlayer(Session& session, std::vector<GameRecord> games)
    : session_(session), games_(std::move(games)) {
  session_.hall.watchOnly = true;  // watching a game changes none of the player's files
}

void ReplayPlayer::CheckWordList(const std::string& fileName, const std::string& hash) {
  // The hash decides and the name only fills the message, so a renamed file with the same bytes
  // passes. WantsAnotherGame stops before a game with another hash, so the first game's check
  // holds for those that follow.
  if (hash != Game().wordListHash) {
    EndRunForLexicon(session_.clock, "The word list \"" + fileName +
                                         "\" is not the one the recorded games were played with.");
  }
}

void ReplayPlayer::SeedForGame() {
  const GameRecord& game = Game();
  // When the last game left the generator just before this board, dealing simply goes on.
  // Otherwise it is seeded and the earlier boards are dealt and thrown away: for board 3, boards 1
  // and 2. They need the recorded mode's shape to draw the same random numbers.
  if (seeded_ != game.seed || nextBoard_ != game.game) {
    SeedRandom(game.seed);
    const ModeRow& shape = ModeTable[game.mode];
    for (uint32_t k = 1; k < game.game; ++k) FillBoard(session_.lexicon, shape.columns, shape.rows);
    seeded_ = game.seed;
    session_.boardSeed = game.seed;
    // One short of the recorded number, because PrepareGame counts the board up after dealing it.
    session_.boardNumber = game.game - 1;
  }
  nextBoard_ = game.game + 1;
}

GridPick ReplayPlayer::PickInMenu(const PickGrid&) {
  // The first call answers the language menu, a later one the mode menu, whose rows are the modes.
  if (menus_++ > 0) return {.column = 0, .row = static_cast<uint16_t>(Game().mode)};
  const Languages& languages = session_.languages;
  for (int16_t i = 1; i <= languages.LexiconCount; ++i) {
    if (EqualIgnoringCase(languages.LexiconFileNames[i].View(), Game().wordList)) {
      // File names count from 1, menu rows from 0.
      return {.column = 0, .row = static_cast<uint16_t>(i - 1)};
    }
  }
  EndRunForLexicon(session_.clock, "The word list \"" + Game().wordList +
                                       "\" of the recorded games is not in the game directory.");
}

// The game's clock starts only afterwards, in StartSelection, so this pause takes no ticks from
// the game.
void ReplayPlayer::DismissReady() { Pause(ReadyPause); }

void ReplayPlayer::BoardStarts(const GameState& game) {
  move_ = 0;
  score_ = 0;
  words_ = 0;
  granted_ = ModeTable[game.mode].startTicks;
  // Checksums are compared only on a screen of the recorded geometry, since the areas they cover
  // depend on its size.
  compareScreens_ = Game().display == ScreenGeometry();
  screenDiffers_.reset();
  if (BoardRows(game.board) != BoardRows(Game().board)) {
    WriteErrorLine("talmero: --replay: game " + std::to_string(game_ + 1) +
                   ": the board dealt is not the recorded one");
    // The game is still played to its end; the flag takes effect when the run stops.
    faulty_ = true;
  }
}

std::vector<Move> ReplayPlayer::NextMoves(const GameState&, const PickGrid&) {
  const Clock& clock = session_.clock;
  const std::vector<RecordedMove>& moves = Game().moves;
  // After the last recorded move only TimeUp ends the wait, so the index below stays within the
  // list.
  const int32_t due = move_ < moves.size() ? moves[move_].tick : INT32_MAX;
  while (Elapsed() < due && !clock.TimeUp) KeyPressed();  // each poll lets the time run on
  if (clock.TimeUp) return {};
  return {moves[move_].move};
}

void ReplayPlayer::Moved(const GameState& game, const MoveResult& result) {
  const std::vector<RecordedMove>& moves = Game().moves;
  if (move_ >= moves.size()) return;
  // move_ advances here and not in NextMoves, because AddToClock still needs the index of the move
  // being applied.
  const RecordedMove& recorded = moves[move_++];
  if (!result.Counts()) faulty_ = true;  // the recorded move changed nothing here
  if (result.submission.verdict == Verdict::Accepted) {
    score_ = result.submission.score;
    ++words_;
  }
  if (compareScreens_ && recorded.screen && !screenDiffers_ &&
      *recorded.screen != MovePictureChecksum(game.board)) {
    // Already advanced, so this is the move's number counted from 1; later differences do not
    // replace it.
    screenDiffers_ = move_;
  }
}

int32_t ReplayPlayer::AddToClock(Clock& clock, int32_t ticks) {
  ClockAdd(clock, ticks);
  // Keeps Elapsed steady across a bonus: with 1000 granted and 400 left, 600 have passed; a bonus
  // of 50 gives 1050 less 450, still 600.
  granted_ += ticks;
  const std::vector<RecordedMove>& moves = Game().moves;
  // The recorded read, whatever tick falls in between here: the points come out as recorded.
  if (move_ < moves.size() && moves[move_].clockRead) return *moves[move_].clockRead;
  return ClockRead(clock);
}

void ReplayPlayer::Acknowledge() { Pause(PagePause); }

void ReplayPlayer::EnterName(int16_t x, int16_t y, CountedString<255>& name) {
  entered_ = true;
  name.Clear();
  DrawEntryLine(session_.style, x, y, name);
  for (char ch : Game().name) {
    Pause(KeystrokePause);
    // Names are CP437 bytes; the cast keeps those above 127 from turning negative.
    EditText(name, static_cast<uint8_t>(ch));
    DrawEntryLine(session_.style, x, y, name);
  }
  Pause(KeystrokePause);
}

bool ReplayPlayer::WantsAnotherGame() {
  // Must come before game_ moves on, as the report reads the current game's record and counters.
  ReportGame();
  Pause(PagePause);
  const GameRecord& played = Game();
  // PlayLoop picks the mode once for the whole run, so a game with another mode or word list
  // cannot follow in it.
  if (++game_ < games_.size() && (games_[game_].wordList != played.wordList ||
                                  games_[game_].wordListHash != played.wordListHash ||
                                  games_[game_].mode != played.mode)) {
    WriteErrorLine("talmero: --replay: game " + std::to_string(game_ + 1) +
                   " was played with another word list or mode: replay it by itself");
    game_ = games_.size();
  }
  if (game_ < games_.size()) return true;
  if (faulty_) Halt(ReplayDiffers);
  return false;
}

void ReplayPlayer::Pause(uint32_t ticks) {
  // Counts the machine's ticks, not the game clock's, so it also works while that clock is idle.
  const uint64_t until = TicksDelivered() + ticks;
  while (TicksDelivered() < until) KeyPressed();
}

int32_t ReplayPlayer::Elapsed() const { return granted_ - ClockRead(session_.clock); }

void ReplayPlayer::ReportGame() {
  const GameRecord& game = Game();
  const std::string number = std::to_string(game_ + 1);
  WriteLn("Replayed game " + number + " (" + ModeTable[game.mode].label + ", " + game.wordList +
          "): " + std::to_string(words_) + (words_ == 1 ? " word, " : " words, ") +
          std::to_string(score_) + (score_ == 1 ? " point" : " points") +
          (entered_ ? "; in the Hall of Fame as " + Cp437ToUtf8(game.name) : ""));
  entered_ = false;
  // Too few moves made means that time ran out first. A record without a score is of an unfinished
  // game, so only its moves are checked; GameEnds sets score and words together, so testing one
  // covers both.
  if (move_ != game.moves.size() || (game.score && (*game.score != score_ || *game.words != words_))) {
    WriteErrorLine("talmero: --replay: game " + number + " did not come out as recorded");
    faulty_ = true;
  }
  if (screenDiffers_) {
    WriteErrorLine("talmero: --replay: game " + number + ": the screen after move " +
                   std::to_string(*screenDiffers_) + " is not the recorded one");
    faulty_ = true;
  }
}

std::unique_ptr<ReplayPlayer> ReplayOf(Session& session) {
  if (!ReplayWanted()) return nullptr;
  std::string text, reason;
  if (!ReadReplayFile(text, reason)) {
    WriteErrorLine("talmero: --replay: cannot read " + ReplayFileName() + ": " + reason);
    Halt(BadReplay);
  }
  std::vector<GameRecord> games;
  RecordError error;
  if (!ParseRecords(text, games, error)) {
    WriteErrorLine("talmero: --replay: " + ReplayFileName() + " line " +
                   std::to_string(error.line) + ": " + error.message);
    Halt(BadReplay);
  }
  return std::make_unique<ReplayPlayer>(session, std::move(games));
}

// The recorded games of the run: each move with the tick the clock had counted, and what the
// clock read for an accepted word; the file rewritten the safe way after each game.
#include "game/recorder.h"

#include "game/move_picture.h"
#include "platform/additions.h"
#include "platform/dos.h"

namespace {

constexpr int CannotGoOn = 1;

}  // namespace

GameRecorder::GameRecorder(std::string wordList, std::string wordListHash, std::string language)
    : wordList_(std::move(wordList)),
      wordListHash_(std::move(wordListHash)),
      language_(std::move(language)) {}

void GameRecorder::GameStarts(const GameState& game, uint32_t seed, uint32_t gameNumber,
                              const std::string& daily) {
  GameRecord record;
  record.wordList = wordList_;
  record.wordListHash = wordListHash_;
  record.language = language_;
  record.mode = game.mode;
  record.seed = seed;
  record.game = gameNumber;
  record.daily = daily;
  record.board = game.board;
  record.display = ScreenGeometry();
  games_.push_back(record);
  granted_ = ModeTable[game.mode].startTicks;
}

void GameRecorder::Moved(const GameState& game, const MoveResult& result, int32_t ticksLeft) {
  if (games_.empty() || !result.Counts()) return;
  RecordedMove move;
  move.move = result.move;
  move.tick = granted_ - ticksLeft;
  if (result.submission.verdict == Verdict::Accepted) {
    move.clockRead = result.submission.ticksLeft;
    granted_ += result.submission.bonus;
  }
  move.screen = MovePictureChecksum(game.board);
  games_.back().moves.push_back(move);
}

void GameRecorder::GameEnds(const GameState& game, const CountedString<255>& name) {
  if (games_.empty()) return;
  GameRecord& record = games_.back();
  record.score = game.score;
  record.words = game.foundCount;
  record.name = name.View();
  if (!RecordingWanted()) return;  // a daily game alone: its record goes beside the Hall of Fame
  std::string text;
  for (const GameRecord& each : games_) text += FormatRecord(each);
  std::string reason;
  if (!WriteRecordedGames(text, reason)) {
    WriteErrorLine("talmero: --record: cannot write " + RecordFileName() + ": " + reason);
    Halt(CannotGoOn);
  }
}

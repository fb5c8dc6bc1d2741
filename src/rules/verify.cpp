// The recorded game replayed by the rules: each move applied as the game applies it, against a
// clock rebuilt from the ticks the record gives.
#include "rules/verify.h"

#include "rules/calendar.h"
#include "rules/cp437.h"
#include "rules/daily.h"
#include "rules/deal.h"
#include "rules/moves.h"

namespace {

// Replays a recorded game through the rules and stops at the first thing that does not hold, with
// the reason left in the Verification. Head checks the word list and deals the board again from
// the seed, so it has to pass before a move is played. Move then runs the recorded moves in order
// through ApplyMove, with a clock callback that answers from the record, and Result compares the
// words and score gathered on the way with the record's claim. The clock at a move is granted_
// less its tick.
std::string CellText(Cell cell) {
  return "(" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + ")";
}

// Keeps references to the record, the list and the Verification, so all three must outlive it. A
// method that returns false ends the replay: game_ may by then hold a word whose clock read was
// refused.
class Replay {
 public:
  Replay(const GameRecord& record, const WordList& list, Verification& result)
      : record_(record),
        list_(list),
        result_(result),
        game_(NewGame(record.mode, record.board)),
        granted_(ModeTable[record.mode].startTicks) {}

  bool Head(std::string_view listHash) {
    if (record_.wordListHash != listHash) {
      return Fail(0, "the game was played with another word list than " + record_.wordList +
                         " (its SHA-256 differs)");
    }
    const Board dealt =
        DealtBoardOfGame(record_.mode, list_.Alphabet(), record_.seed, record_.game);
    for (int16_t c = 1; c <= dealt.columns; ++c) {
      for (int16_t r = 1; r <= dealt.rows; ++r) {
        if (dealt.letters[c][r] != record_.board.letters[c][r]) {
          return Fail(0, "the board is not the one that seed " + std::to_string(record_.seed) +
                             " deals for game " + std::to_string(record_.game));
        }
      }
    }
    game_.board = dealt;  // the tints too, as the game had them
    return Daily(listHash);
  }

  // A game on a board of the day was dealt from that day's seed, as its first game.
  bool Daily(std::string_view listHash) {
    if (record_.daily.empty()) return true;
    if (!DayNumber(record_.daily)) return Fail(0, "there is no day " + record_.daily);
    const DailyBoard day = DailyBoardFor(record_.daily, record_.mode, list_, listHash);
    if (record_.seed != day.seed || record_.game != 1) {
      return Fail(0, "the board is not the board of the day " + record_.daily + " (seed " +
                         std::to_string(day.seed) + ", game 1)");
    }
    return true;
  }

  bool Move(int number, const RecordedMove& move) {
    number_ = number;
    line_ = move.line;
    if (over_) return Fail(number, "the time was up: the game had ended with the word before");
    if (move.tick < lastTick_) {
      return Fail(number, "tick " + std::to_string(move.tick) + " comes before tick " +
                              std::to_string(lastTick_) + ": ticks never run backwards");
    }
    // The tick at which the clock reaches zero is already too late: with 400 ticks granted, 399 is
    // the last that passes.
    if (granted_ - move.tick <= 0) {
      return Fail(number, "tick " + std::to_string(move.tick) +
                              " is after the time was up (at tick " + std::to_string(granted_) +
                              ")");
    }
    lastTick_ = move.tick;
    const Cell cell = move.move.cell;
    // Checked ahead of the rules, which would refuse such a cell with a less exact outcome.
    if (move.move.kind == Move::Kind::Pick && !OnBoard(game_.board, cell)) {
      return Fail(number, "cell " + CellText(cell) + " is not on the board");
    }
    // The move goes through the rules exactly as in the game; the clock is the record's.
    bool readOk = true;
    int32_t readTick = move.tick;
    const auto isWord = [this](std::string_view letters) { return list_.IsWord(letters); };
    const auto addToClock = [&](int32_t bonus) -> int32_t {
      // The clock showed granted - tick when the word came; the read may come a tick later.
      const int32_t before = granted_ - move.tick;
      granted_ += bonus;
      // A read lies between 1 and what the clock showed plus the bonus. Otherwise the 0 leaves the
      // score alone, and readOk fails the move once ApplyMove is back.
      if (!move.clockRead || *move.clockRead < 1 || *move.clockRead > before + bonus) {
        readOk = false;
        return 0;
      }
      // In EasyVex, a first word at tick 100 brings 200 to the 400 granted, so a clock read of 499
      // was taken at tick 101.
      readTick = granted_ - *move.clockRead;
      // Had that word come at tick 399 with a read of 200, the read falls on tick 400, when the
      // first 400 are used up: the word still counts, but a further move fails.
      over_ = granted_ - bonus - readTick <= 0;  // the clock had run out before the bonus came
      return *move.clockRead;
    };
    const MoveResult result = ApplyMove(game_, move.move, isWord, addToClock);
    if (move.move.kind == Move::Kind::TakeBack) {
      if (!result.takenBack) return Fail(number, "there is no letter to take back");
      return NoClock(move);
    }
    switch (*result.pick) {
      case PickOutcome::Added:
        return NoClock(move);
      case PickOutcome::NotAdmissible:
        return Fail(number, "the " + std::string(ModeTable[game_.mode].label) +
                                " rule does not let cell " + CellText(cell) + " join the word");
      case PickOutcome::Full:
        return Fail(number, "the word has ten letters already: cell " + CellText(cell) +
                                " cannot join it");
      case PickOutcome::Submits:
        break;
    }
    // A word that is unknown, already found or without room is a legal move, but it must not carry
    // a clock read.
    if (result.submission.verdict != Verdict::Accepted) return NoClock(move);
    if (!readOk) {
      if (!move.clockRead) {
        return Fail(number, "the accepted word " + Cp437ToUtf8(result.word.letters.View()) +
                                " has no clock read");
      }
      return Fail(number, "the clock cannot have read " + std::to_string(*move.clockRead) +
                              " at tick " + std::to_string(move.tick));
    }
    // Later moves are measured from the read, not from the word's own tick: after a read at tick
    // 101, a move at 100 fails.
    lastTick_ = readTick;
    result_.score = game_.score;
    result_.words.emplace_back(result.word.letters.View());
    return true;
  }

  bool Result() {
    number_ = 0;
    line_ = 0;
    result_.ended = record_.score.has_value();
    if (!record_.score) return true;
    if (*record_.score != result_.score) {
      return Fail(0, "the result claims " + std::to_string(*record_.score) +
                         " points; the moves give " + std::to_string(result_.score));
    }
    const auto words = static_cast<int32_t>(result_.words.size());
    // Read without a check of its own, so a record with a score must carry a word count too.
    if (*record_.words != words) {
      return Fail(0, "the result claims " + std::to_string(*record_.words) +
                         " words; the moves give " + std::to_string(words));
    }
    return true;
  }

 private:
  // Returns false so that a check can fail and return in one step; score and words keep what the
  // earlier accepted words gave.
  bool Fail(int number, const std::string& reason) {
    result_.holds = false;
    result_.badMove = number;
    result_.line = number == 0 ? 0 : line_;
    result_.reason = reason;
    return false;
  }

  bool NoClock(const RecordedMove& move) {
    if (move.clockRead) return Fail(number_, "only an accepted word reads the clock");
    return true;
  }

  const GameRecord& record_;
  const WordList& list_;
  Verification& result_;
  GameState game_;
  int32_t granted_;       // the start ticks and every bonus added so far
  int32_t lastTick_ = 0;  // no move comes before this tick
  bool over_ = false;
  int number_ = 0;
  int line_ = 0;
};

}  // namespace

Verification VerifyGame(const GameRecord& record, const WordList& list, std::string_view listHash) {
  Verification result;
  Replay replay(record, list, result);
  if (!replay.Head(listHash)) return result;
  for (std::size_t k = 0; k < record.moves.size(); ++k) {
    if (!replay.Move(static_cast<int>(k + 1), record.moves[k])) return result;
  }
  if (!replay.Result()) return result;
  // Set only here, so an early return leaves the default false.
  result.holds = true;
  return result;
}

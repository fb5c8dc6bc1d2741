// talmero-verify's work on a server: recorded BagoVex games recomputed by the rules, one after
// another on one core, with the word list and its index already loaded; and reading their text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_store.h"
#include "rules/board_words.h"
#include "rules/deal.h"
#include "rules/game_record.h"
#include "rules/sha256.h"
#include "rules/verify.h"
#include "support/board_paths.h"

namespace {

constexpr int GameCount = 1000;
constexpr int16_t BagoVex = 2;
constexpr int32_t TicksPerPick = 4;

struct Games {
  std::string bytes = ReadBytes(std::filesystem::path(TALMERO_GAME_DIR) / "TALENG.LEX");
  std::string hash = Sha256Hex(bytes);
  WordList list = LoadedWordList(bytes);
  std::vector<GameRecord> records;
  std::vector<std::string> texts;
  std::size_t moves = 0;

  Games() {
    for (uint32_t seed = 1; records.size() < GameCount; ++seed) records.push_back(Played(seed));
    for (const GameRecord& record : records) {
      texts.push_back(FormatRecord(record));
      moves += record.moves.size();
    }
  }

  // A game as a quick player would leave it: up to 25 words of the board, each laid cell by cell
  // a few ticks apart, as long as the clock lasts.
  GameRecord Played(uint32_t seed) const {
    GameRecord record;
    record.wordList = "TALENG.LEX";
    record.wordListHash = hash;
    record.mode = BagoVex;
    record.seed = seed;
    record.board = DealtBoardOfGame(BagoVex, list.Alphabet(), seed, 1);
    std::vector<std::string> rows;
    for (int r = 1; r <= record.board.rows; ++r) {
      std::string row;
      for (int c = 1; c <= record.board.columns; ++c) row += static_cast<char>(record.board.letters[c][r]);
      rows.push_back(row);
    }
    int32_t tick = 0, granted = 400, bonus = 300, score = 0, words = 0;
    for (const std::string& word : WordsOnBoard(list.Index(), BagoVex, record.board)) {
      if (words == 25 || tick + TicksPerPick * static_cast<int32_t>(word.size() + 1) >= granted) break;
      const std::optional<std::vector<BoardPlace>> path = PathFor(BagoVex, rows, word);
      for (const BoardPlace& place : *path) {
        tick += TicksPerPick;
        const Cell cell{static_cast<int16_t>(place.column), static_cast<int16_t>(place.row)};
        record.moves.push_back({{Move::Kind::Pick, cell}, tick, std::nullopt, std::nullopt, 0});
      }
      RecordedMove submit = record.moves.back();
      submit.tick = tick += TicksPerPick;
      granted += bonus;
      submit.clockRead = granted - tick;
      score += *submit.clockRead;
      bonus = DecayedBonus(bonus);
      record.moves.push_back(submit);
      ++words;
    }
    record.score = score;
    record.words = words;
    return record;
  }
};

const Games& TheGames() {
  static const Games games;
  return games;
}

void BM_VerifyBagoVexGame(benchmark::State& state) {
  const Games& games = TheGames();
  std::size_t i = 0, failed = 0;
  for (auto _ : state) {
    const Verification result = VerifyGame(games.records[i], games.list, games.hash);
    if (!result.holds) ++failed;
    benchmark::DoNotOptimize(result.score);
    if (++i == games.records.size()) i = 0;
  }
  if (failed != 0) {
    const Verification first = VerifyGame(games.records.front(), games.list, games.hash);
    state.SkipWithError(("a recorded game did not hold: " + first.reason).c_str());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["moves_per_game"] =
      static_cast<double>(games.moves) / static_cast<double>(games.records.size());
}
BENCHMARK(BM_VerifyBagoVexGame);

// What a server does with a game it is sent: the text read, then the game recomputed.
void BM_ReadAndVerifyBagoVexGame(benchmark::State& state) {
  const Games& games = TheGames();
  std::size_t i = 0, failed = 0;
  std::vector<GameRecord> read;
  RecordError error;
  for (auto _ : state) {
    if (!ParseRecords(games.texts[i], read, error) ||
        !VerifyGame(read.front(), games.list, games.hash).holds) {
      ++failed;
    }
    if (++i == games.texts.size()) i = 0;
  }
  if (failed != 0) state.SkipWithError("a recorded game did not read or hold");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ReadAndVerifyBagoVexGame);

}  // namespace

BENCHMARK_MAIN();

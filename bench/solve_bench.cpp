// All words of dealt boards with the German list: the solver on the word index, beside a
// straightforward solver that looks every start up by binary search in the sorted word list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <optional>

#include "bench_store.h"
#include "rules/board_words.h"
#include "rules/deal.h"
#include "rules/random_stream.h"
#include "rules/rules.h"

namespace {

constexpr int BoardCount = 1000;

struct German {
  std::string bytes = ReadBytes(std::filesystem::path(TALMERO_GAME_DIR) / "TALDEU.LEX");
  std::optional<WordList> list;
  std::vector<std::string> sorted;  // the lines, sorted and without repeats
  German() {
    if (bytes.empty()) return;
    list = LoadedWordList(bytes);
    std::size_t at = bytes.find('\r', bytes.find('"')) + 2;
    while (at < bytes.size()) {
      const std::size_t end = std::min(bytes.find('\r', at), bytes.size());
      sorted.push_back(bytes.substr(at, std::min<std::size_t>(end - at, 255)));
      at = end + 2;
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  }
};

const German& List() {
  static const German german;
  return german;
}

// Boards as the game deals them, one after another from one seed.
std::vector<Board> Boards(int16_t mode) {
  RandomStream stream{20261224};
  const RandomNumber random = [&stream](uint32_t range) { return stream.Next(range); };
  std::vector<Board> boards;
  for (int i = 0; i < BoardCount; ++i) {
    boards.push_back(
        DealBoard(ModeTable[mode].columns, ModeTable[mode].rows, List().list->Alphabet(), random));
  }
  return boards;
}

// The straightforward solver: from each cell, every cell the game lets join, every start looked up.
class BinarySearchSolver {
 public:
  BinarySearchSolver(const std::vector<std::string>& sorted, int16_t mode, const Board& board)
      : sorted_(sorted), game_(NewGame(mode, board)) {}

  std::vector<std::string> Run() {
    Extend();
    std::sort(found_.begin(), found_.end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    return found_;
  }

 private:
  void Extend() {
    const Board& board = game_.board;
    for (int16_t c = 1; c <= board.columns; ++c) {
      for (int16_t r = 1; r <= board.rows; ++r) {
        if (ApplyPick(game_, {c, r}) != PickOutcome::Added) continue;
        word_.push_back(static_cast<char>(board.letters[c][r]));
        const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), word_);
        if (at != sorted_.end() && at->starts_with(word_)) {
          if (*at == word_) found_.push_back(word_);
          Extend();
        }
        word_.pop_back();
        ApplyTakeBack(game_);
      }
    }
  }

  const std::vector<std::string>& sorted_;
  GameState game_;
  std::string word_;
  std::vector<std::string> found_;
};

// Solves one board per iteration, going round the boards, and gives the median time per board.
template <class Solve>
void SolveBoards(benchmark::State& state, int16_t mode, Solve solve) {
  if (List().bytes.empty()) {
    state.SkipWithError("TALDEU.LEX was not built");
    return;
  }
  const std::vector<Board> boards = Boards(mode);
  std::vector<double> times;
  std::size_t words = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> found = solve(mode, boards[i]);
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
    words += found.size();
    if (++i == boards.size()) i = 0;
  }
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["p90_us"] = times[times.size() * 9 / 10];
  state.counters["words"] = static_cast<double>(words) / static_cast<double>(times.size());
}

std::vector<std::string> OnIndex(int16_t mode, const Board& board) {
  return WordsOnBoard(List().list->Index(), mode, board);
}

std::vector<std::string> ByBinarySearch(int16_t mode, const Board& board) {
  return BinarySearchSolver(List().sorted, mode, board).Run();
}

void BM_SolveOnIndex(benchmark::State& state) {
  SolveBoards(state, static_cast<int16_t>(state.range(0)), OnIndex);
}
void BM_SolveByBinarySearch(benchmark::State& state) {
  SolveBoards(state, static_cast<int16_t>(state.range(0)), ByBinarySearch);
}
// Modes 0, 1, 2: EasyVex 4 x 3, WordVex 5 x 3, BagoVex 5 x 7.
BENCHMARK(BM_SolveOnIndex)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveByBinarySearch)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The two solvers find the same words on the first boards of each mode.
bool SolversAgree() {
  if (List().bytes.empty()) return true;
  for (int16_t mode = 0; mode < ModeCount; ++mode) {
    const std::vector<Board> boards = Boards(mode);
    for (int i = 0; i < 20; ++i) {
      if (OnIndex(mode, boards[i]) != ByBinarySearch(mode, boards[i])) {
        std::fprintf(stderr, "the solvers disagree on board %d of mode %d\n", i, mode);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!SolversAgree()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

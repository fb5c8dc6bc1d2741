// IsWord through the index on a full list of 30 blocks, beside one memchr pass over the same bytes
// and the byte-by-byte scan; building the index for the full list and for the shipped lexicons.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_store.h"
#include "rules/word_index.h"

namespace {

// A list like a real one: words of 2 to 10 letters A to P (so a Z-word misses), CR LF line ends,
// filling every byte of the 30 blocks.
std::string MakeFullList() {
  const std::string head = "*Bench\r\n\"ABCDEFGHIJKLMNOP\r\n";
  std::string list = head;
  constexpr std::size_t Full = MaxWordListBytes;
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  static constexpr int LengthWeights[] = {0, 0, 1, 3, 6, 9, 12, 14, 15, 14, 12};  // by word length
  while (list.size() < Full) {
    uint32_t pick = next(86);
    int length = 2;
    while (pick >= static_cast<uint32_t>(LengthWeights[length])) pick -= LengthWeights[length++];
    std::string line;
    for (int i = 0; i < length; ++i) line += static_cast<char>('A' + next(16));
    line += "\r\n";
    list += line;
  }
  list.resize(Full);
  return list;
}

struct LoadedList {
  std::string bytes = MakeFullList();
  WordList list = LoadedWordList(bytes);
  std::vector<std::string> hits, misses;
  LoadedList() {
    // Every 97th line is asked for; the same line with a Z in it misses.
    std::size_t at = bytes.find('\r', bytes.find('"')) + 2;
    for (int n = 0; at < bytes.size(); ++n) {
      const std::size_t end = bytes.find('\r', at);
      if (end == std::string::npos) break;
      if (n % 97 == 0) {
        hits.emplace_back(std::string_view(bytes).substr(at, end - at));
        misses.push_back(hits.back());
        misses.back()[n % misses.back().size()] = 'Z';
      }
      at = end + 2;
    }
  }
};

LoadedList& List() {
  static LoadedList list;
  return list;
}

// One lookup per iteration, going round the words.
void Lookups(benchmark::State& state, const std::vector<std::string>& words) {
  const WordList& list = List().list;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.IsWord(words[i]));
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_IsWordHit(benchmark::State& state) { Lookups(state, List().hits); }
BENCHMARK(BM_IsWordHit);

void BM_IsWordMiss(benchmark::State& state) { Lookups(state, List().misses); }
BENCHMARK(BM_IsWordMiss);

void BM_MemchrPass(benchmark::State& state) {
  const WordList& list = List().list;
  for (auto _ : state) {
    for (std::string_view block : list.Blocks()) {
      benchmark::DoNotOptimize(std::memchr(block.data(), 'Z', block.size()));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * List().bytes.size());
}
BENCHMARK(BM_MemchrPass);

// The lookup as the list's format defines it, stepping a byte at a time: what the index replaces.
void BM_ScanMiss(benchmark::State& state) {
  const std::string& word = List().misses.front();
  const WordList& list = List().list;
  for (auto _ : state) benchmark::DoNotOptimize(list.IsWordByScan(word));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * List().bytes.size());
}
BENCHMARK(BM_ScanMiss)->Unit(benchmark::kMillisecond);

// The index built again over the list's blocks, as a load builds it.
void BuildIndex(benchmark::State& state, const std::string& bytes) {
  const WordList list = LoadedWordList(bytes);
  const uint32_t alphabetEnd = list.AlphabetStart() + static_cast<uint32_t>(list.Alphabet().size());
  WordIndex index;
  for (auto _ : state) index.Build(list.Blocks(), alphabetEnd);
  state.counters["nodes"] = static_cast<double>(index.NodeCount());
  state.counters["held_KiB"] = static_cast<double>(index.HeldBytes()) / 1024;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

void BM_BuildIndexFullList(benchmark::State& state) { BuildIndex(state, List().bytes); }
BENCHMARK(BM_BuildIndexFullList)->Unit(benchmark::kMillisecond);

// The shipped lexicons of the game directory beside the program, when they were built.
void RegisterShippedBuilds() {
  const std::filesystem::path dir = std::filesystem::path(TALMERO_GAME_DIR);
  if (!std::filesystem::is_directory(dir)) return;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("TAL") || !name.ends_with(".LEX")) continue;
    auto bytes = std::make_shared<std::string>(ReadBytes(entry.path()));
    benchmark::RegisterBenchmark(("BM_BuildIndex/" + name).c_str(), [bytes](
                                                                        benchmark::State& state) {
      BuildIndex(state, *bytes);
    })->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterShippedBuilds();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

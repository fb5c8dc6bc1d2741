// IsWord through the index on a full list of 30 blocks, beside one memchr pass over the same bytes
// and the byte-by-byte scan; building the index for the full list and for the shipped lexicons.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_store.h"
#include "lexicon/lexicon_store.h"

namespace {

// A list like a real one: words of 2 to 10 letters A to P (so a Z-word misses), CR LF line ends,
// filling every byte of the 30 blocks.
std::string MakeFullList() {
  const std::string head = "*Bench\r\n\"ABCDEFGHIJKLMNOP\r\n";
  std::string list = head;
  constexpr std::size_t Full = std::size_t{LexiconBlockSize} * LexiconBlockSlots;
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
  std::vector<CountedString<255>> hits, misses;
  LoadedList() {
    StoreLexiconBytes(bytes);
    // Every 97th line is asked for; the same line with a Z in it misses.
    std::size_t at = bytes.find('\r', bytes.find('"')) + 2;
    for (int n = 0; at < bytes.size(); ++n) {
      const std::size_t end = bytes.find('\r', at);
      if (end == std::string::npos) break;
      if (n % 97 == 0) {
        hits.emplace_back().Assign(std::string_view(bytes).substr(at, end - at));
        misses.push_back(hits.back());
        misses.back().chars[n % misses.back().length] = 'Z';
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
void Lookups(benchmark::State& state, const std::vector<CountedString<255>>& words) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IsWord(words[i]));
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_IsWordHit(benchmark::State& state) { Lookups(state, List().hits); }
BENCHMARK(BM_IsWordHit);

void BM_IsWordMiss(benchmark::State& state) { Lookups(state, List().misses); }
BENCHMARK(BM_IsWordMiss);

void BM_MemchrPass(benchmark::State& state) {
  List();
  for (auto _ : state) {
    for (int k = 1; k <= LexiconBlockSlots; ++k) {
      benchmark::DoNotOptimize(std::memchr(LexiconStore[k].bytes, 'Z', LexiconStore[k].size));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * List().bytes.size());
}
BENCHMARK(BM_MemchrPass);

// The lookup as the list's format defines it, stepping a byte at a time: what the index replaces.
void BM_ScanMiss(benchmark::State& state) {
  const CountedString<255>& word = List().misses.front();
  for (auto _ : state) benchmark::DoNotOptimize(IsWordByScan(word));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * List().bytes.size());
}
BENCHMARK(BM_ScanMiss)->Unit(benchmark::kMillisecond);

void BuildIndex(benchmark::State& state, std::string& bytes) {
  StoreLexiconBytes(bytes);
  for (auto _ : state) BuildLexiconIndex();
  state.counters["nodes"] = static_cast<double>(LexiconIndex.NodeCount());
  state.counters["held_KiB"] = static_cast<double>(LexiconIndex.HeldBytes()) / 1024;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

void BM_BuildIndexFullList(benchmark::State& state) {
  std::string bytes = List().bytes;
  BuildIndex(state, bytes);
  StoreLexiconBytes(List().bytes);
}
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
      StoreLexiconBytes(List().bytes);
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

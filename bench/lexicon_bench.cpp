// IsWord's miss on a full list of 30 blocks, beside one memchr pass over the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "lexicon/lexicon_store.h"
#include "lexicon/line_scan.h"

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
  LoadedList() {
    for (int k = 1; k <= LexiconBlockSlots; ++k) {
      LexiconStore[k].bytes = reinterpret_cast<uint8_t*>(bytes.data()) + (k - 1) * LexiconBlockSize;
      LexiconStore[k].size = LexiconBlockSize;
    }
    AlphabetStart = 9;
    AlphabetLength = 16;
  }
};

const LoadedList& List() {
  static const LoadedList list;
  return list;
}

void BM_IsWordMiss(benchmark::State& state) {
  List();
  CountedString<255> word;
  word.Assign(std::string(static_cast<std::size_t>(state.range(0)), 'Z'));
  for (auto _ : state) benchmark::DoNotOptimize(IsWord(word));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * List().bytes.size());
}
BENCHMARK(BM_IsWordMiss)->Arg(3)->Arg(7)->Arg(10);

// A miss whose first and last letters are common in the list: more lines get looked at closely.
void BM_IsWordMissCommonLetters(benchmark::State& state) {
  List();
  CountedString<255> word;
  word.Assign("ABCZEFG");
  for (auto _ : state) benchmark::DoNotOptimize(IsWord(word));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * List().bytes.size());
}
BENCHMARK(BM_IsWordMissCommonLetters);

// The walk that processors without AVX2 take (SSE2 compares), on the same list.
void BM_PlainWalkMiss(benchmark::State& state) {
  List();
  StoredList list;
  for (int k = 1; k <= LexiconBlockSlots; ++k) {
    list.Add(LexiconStore[k].bytes, LexiconStore[k].size);
  }
  const uint32_t alphabetEnd = AlphabetStart + AlphabetLength;
  for (auto _ : state) benchmark::DoNotOptimize(PlainListHoldsLine(list, alphabetEnd, "ZZZZZZZ"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * List().bytes.size());
}
BENCHMARK(BM_PlainWalkMiss);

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

// A word past the fast scan's reach walks the list a byte at a time.
void BM_IsWordMissByStepping(benchmark::State& state) {
  List();
  CountedString<255> word;
  word.Assign(std::string(70, 'Z'));
  for (auto _ : state) benchmark::DoNotOptimize(IsWord(word));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * List().bytes.size());
}
BENCHMARK(BM_IsWordMissByStepping);

}  // namespace

BENCHMARK_MAIN();

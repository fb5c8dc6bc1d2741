// The heap: blocks of at most 49152 bytes, counted against the machine's heap size; an exhausted
// heap is the run-time error 203.
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/dos.h"
#include "platform/machine_state.h"

namespace {

// Hands out malloc blocks and records each with its requested size, so that the total in use can
// be held under a limit and each release checked. Errors end the run through Halt.
constexpr int HeapOverflow = 203;
constexpr int InvalidPointer = 204;

// Negative means no limit.
int64_t HeapLimit = -1;
int64_t HeapInUse = 0;
std::unordered_map<void*, uint32_t> LiveBlocks;

[[noreturn]] void RunTimeError(int code, const char* what) {
  std::fprintf(stderr, "Runtime error %d: %s\n", code, what);
  Halt(code);
}

}  // namespace

void ResetHeap(int64_t limit) {
  // Old blocks go first, so the new run counts from zero.
  ReleaseHeap();
  HeapLimit = limit;
}

void ReleaseHeap() {
  for (auto& [block, size] : LiveBlocks) std::free(block);
  LiveBlocks.clear();
  HeapInUse = 0;
}

void* GetMem(uint32_t size) {
  if (size > MaxHeapBlock) RunTimeError(HeapOverflow, "heap block larger than 49152 bytes");
  if (HeapLimit >= 0 && HeapInUse + size > HeapLimit) RunTimeError(HeapOverflow, "heap overflow");
  // A request for 0 bytes still gets an address of its own to be recorded under, but counts as 0.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) RunTimeError(HeapOverflow, "heap overflow");
  LiveBlocks.emplace(block, size);
  HeapInUse += size;
  return block;
}

void FreeMem(void* block, uint32_t size) {
  if (block == nullptr) return;
  auto found = LiveBlocks.find(block);
  // The size must equal the one asked for in GetMem.
  if (found == LiveBlocks.end() || found->second != size) {
    RunTimeError(InvalidPointer, "invalid pointer operation");
  }
  LiveBlocks.erase(found);
  HeapInUse -= size;
  std::free(block);
}

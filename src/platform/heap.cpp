// The heap: blocks of at most 49152 bytes, counted against the machine's heap size; an exhausted
// heap is the run-time error 203.
#include <cstdio>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/machine_state.h"

namespace {

// Hands out malloc blocks and records each with its requested size, so that the total in use can
// be held under a limit and each release checked. Errors end the run through Halt.
constexpr int HeapOverflow = 203;
constexpr int InvalidPointer = 204;

[[noreturn]] void RunTimeError(int code, const char* what) {
  std::fprintf(stderr, "Runtime error %d: %s\n", code, what);
  Halt(code);
}

}  // namespace

HeapState::~HeapState() {
  for (auto& [block, size] : liveBlocks) std::free(block);
}

void* GetMem(uint32_t size) {
  HeapState& heap = CurrentMachine().heap;
  if (size > MaxHeapBlock) RunTimeError(HeapOverflow, "heap block larger than 49152 bytes");
  if (heap.limit >= 0 && heap.inUse + size > heap.limit) RunTimeError(HeapOverflow, "heap overflow");
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) RunTimeError(HeapOverflow, "heap overflow");
  // A host with no memory left for the block's record (a std::bad_alloc) gets the block back.
  try {
    heap.liveBlocks.emplace(block, size);
  } catch (...) {
    std::free(block);
    throw;
  }
  heap.inUse += size;
  return block;
}

void FreeMem(void* block, uint32_t size) {
  if (block == nullptr) return;
  HeapState& heap = CurrentMachine().heap;
  auto found = heap.liveBlocks.find(block);
  if (found == heap.liveBlocks.end() || found->second != size) {
    RunTimeError(InvalidPointer, "invalid pointer operation");
  }
  heap.liveBlocks.erase(found);
  heap.inUse -= size;
  std::free(block);
}

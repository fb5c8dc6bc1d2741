// A whole game whose host allocations fail from one of them on, at every stage of the run: it ends
// with the run-time error 203 and its message, the timer given back and the screen closed, and
// never aborts. This program's operator new is the test's own, which can be told to fail.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/dos.h"
#include "platform/machine_fixture.h"
#include "shell/program.h"
#include "support/lexicon_bytes.h"
#include "support/test_directory.h"

namespace {

// How many more allocations succeed before every one fails; negative: all succeed. And how many
// were asked for in all.
std::atomic<long> AllocationsLeft{-1};
std::atomic<long> AllocationsMade{0};

void* Allocate(std::size_t size) {
  AllocationsMade.fetch_add(1, std::memory_order_relaxed);
  long left = AllocationsLeft.load();
  while (left > 0 && !AllocationsLeft.compare_exchange_weak(left, left - 1)) {
  }
  if (left == 0) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// Arrays keep the library's own operators, which pair with each other.
void* operator new(std::size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

// Language, mode and "Ready!", a word, the end of the game, a name for the Hall of Fame and its
// save, the listing, then Esc at the end-of-game prompt.
constexpr char WholeGame[] =
    "key Enter\nkey Enter\nkey Enter\nwait 5\nkey Enter\nkey Right\nkey Enter\nkey Enter\n"
    "wait 3000\ntype Anna\nkey Enter\nwait 2\nkey Enter\nwait 2\nkey Esc\n";

struct Ending {
  int exitCode;
  std::string errors;
  bool timerGivenBack, screenClosed;
};

// The game in this process, every allocation from the given one on failing (never: -1).
Ending Play(long failingFrom) {
  MachineOptions options;
  options.mouse = false;
  options.seed = 3;
  KeptMachine kept(WholeGame, options);
  AllocationsMade = 0;
  ::testing::internal::CaptureStderr();
  const int exitCode = kept.Run([&] {
    AllocationsLeft = failingFrom;
    TalmeroMain();
  });
  AllocationsLeft = -1;  // before the test's own allocations
  const std::string errors = ::testing::internal::GetCapturedStderr();
  return {exitCode, errors, kept.TimerGivenBack(), !kept.machine.graph.screen.open};
}

class OutOfMemory : public ::testing::Test {
 protected:
  OutOfMemory() {
    directory_.CopyGameFiles(GraphicsFiles);
    directory_.Write("TALAAA.LEX", LexiconBytes("Aish", "A", {"AA", "AAA"}));
  }
  TestDirectory directory_{"memory"};
};

TEST_F(OutOfMemory, EveryStageOfTheRunEndsWithRuntimeError203) {
  const Ending whole = Play(-1);
  ASSERT_EQ(whole.exitCode, 0) << whole.errors;
  const long made = AllocationsMade;
  ASSERT_GT(made, 50);
  // The first allocations one by one, then some sixty spread over the rest of the run: the start,
  // the menus, the word list's load, the game, the name entry, the save and the listing.
  for (long from = 0; from < made; from += from < 20 ? 1 : made / 60) {
    SCOPED_TRACE("allocations fail from the " + std::to_string(from) + "th of " + std::to_string(made));
    const Ending ending = Play(from);
    EXPECT_EQ(ending.exitCode, 203);
    EXPECT_EQ(ending.errors, "Runtime error 203: out of memory\n");
    EXPECT_TRUE(ending.timerGivenBack);
    EXPECT_TRUE(ending.screenClosed);
    if (HasFailure()) break;
  }
}

}  // namespace

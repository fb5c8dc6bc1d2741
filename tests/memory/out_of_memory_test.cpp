// A whole game whose host allocations fail from one of them on, at every stage of the run: it ends
// with the run-time error 203 and its message, the timer given back and the screen closed, and
// never aborts. This program's operator new is the test's own, which can be told to fail.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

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

// The files this process has open.
int OpenFiles() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    count += entry.exists() ? 1 : 0;
  return count;
}

struct Ending {
  int exitCode;
  std::string errors;
  bool timerGivenBack, screenClosed;
  int filesLeftOpen;
  long allocations;  // asked for from the program's start to the run's end
};

// The game in this process, every allocation from the given one on failing (never: -1), in a game
// directory that holds only the word list and the graphics files, as at the first run.
Ending Play(const TestDirectory& directory, long failingFrom) {
  for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".BGI") && !name.ends_with(".CHR") && !name.ends_with(".LEX")) {
      std::filesystem::remove(entry.path());
    }
  }
  MachineOptions options;
  options.mouse = false;
  options.seed = 3;
  KeptMachine kept(WholeGame, options);
  const int openBefore = OpenFiles();
  ::testing::internal::CaptureStderr();
  const int exitCode = kept.Run([&] {
    AllocationsMade = 0;
    AllocationsLeft = failingFrom;
    TalmeroMain();
  });
  AllocationsLeft = -1;  // before the test's own allocations
  const long allocations = AllocationsMade;
  const std::string errors = ::testing::internal::GetCapturedStderr();
  return {exitCode,
          errors,
          kept.TimerGivenBack(),
          !kept.machine.graph.screen.open,
          OpenFiles() - openBefore,
          allocations};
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
  // The second whole run counts: the first also makes what a process makes once (its statics).
  ASSERT_EQ(Play(directory_, -1).exitCode, 0);
  const Ending whole = Play(directory_, -1);
  ASSERT_EQ(whole.exitCode, 0) << whole.errors;
  const long made = whole.allocations;
  ASSERT_GT(made, 50);
  // The first allocations one by one, then some sixty spread over the rest of the run (the start,
  // the menus, the word list's load, the game, the name entry, the save and the listing), and the
  // last one.
  std::vector<long> firstFailing;
  for (long from = 0; from < made; from += from < 20 ? 1 : made / 60) firstFailing.push_back(from);
  firstFailing.push_back(made - 1);
  for (const long from : firstFailing) {
    SCOPED_TRACE("allocations fail from the " + std::to_string(from) + "th of " +
                 std::to_string(made));
    const Ending ending = Play(directory_, from);
    EXPECT_EQ(ending.exitCode, 203);
    EXPECT_EQ(ending.errors, "Runtime error 203: out of memory\n");
    EXPECT_TRUE(ending.timerGivenBack);
    EXPECT_TRUE(ending.screenClosed);
    EXPECT_EQ(ending.filesLeftOpen, 0);
    // The table is the old one or the new one, never a part of one.
    if (std::filesystem::exists(directory_ / "TALMERO.HSC")) {
      EXPECT_EQ(std::filesystem::file_size(directory_ / "TALMERO.HSC"), 21600u);
    }
    if (HasFailure()) break;
  }
}

}  // namespace

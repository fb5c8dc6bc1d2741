// A word list that the host brings from a server and could not bring (the page's network): said on
// standard error with its name and the reason, nothing loaded, and the player back at the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lexicon/language_menu.h"
#include "lexicon/lexicon_fixture.h"
#include "lexicon/lexicon_store.h"
#include "platform/backend.h"
#include "platform/dos.h"

namespace {

// How often the host failed to bring a list before it could.
int FailuresLeft = 0;
int MenusShown = 0;

int SlotsInUse() {
  int used = 0;
  for (int k = 1; k <= LexiconBlockSlots; ++k) used += TestLexicon.LexiconStore[k].size != 0;
  return used;
}

// A machine whose player presses Enter at every key read, and whose host brings the rest of a file
// only after FailuresLeft failures.
class ServedFileBackend : public Backend {
 public:
  explicit ServedFileBackend(Machine& machine) : machine_(machine) {}
  void Poll(PollKind kind) override {
    DeliverTick(machine_);
    if (kind != PollKind::MouseButtons && !KeyWaiting()) PushKey('\r', 0x1C);
  }
  void StartTicks() override {}
  void StopTicks() override {}
  FillOutcome FillFile(int, std::string& failure) override {
    if (FailuresLeft == 0) return FillOutcome::Whole;
    --FailuresLeft;
    failure = "the server could not be reached";
    return FillOutcome::Failed;
  }

 private:
  Machine& machine_;
};

std::unique_ptr<Backend> CreateServedFileBackend(Machine& machine) {
  return std::make_unique<ServedFileBackend>(machine);
}

class UnfetchedList : public LexiconTest {};

TEST_F(UnfetchedList, IsSaidAndThePlayerChoosesAgain) {
  directory.Write("TALA.LEX", LexiconBytes("Alpha", "AB", {"AB", "BA"}));
  FailuresLeft = 2;
  MenusShown = 0;
  bool word = false;
  options.gameDir = directory.Path().string();
  ::testing::internal::CaptureStderr();
  const int exitCode = RunMachine(
      options,
      [&] {
        ResetLexiconTables();
        std::string fileName;
        do {
          ++MenusShown;
          EXPECT_EQ(SlotsInUse(), 0) << "nothing of an unfetched list is held";
          const int16_t chosen = SelectLanguage(TestLanguages, TestPlayer(), TestStyle, TestClock);
          fileName = std::string(TestLanguages.LexiconFileNames[chosen].View());
        } while (!LoadLexicon(TestLexicon, TestClock, fileName));
        CountedString<255> ab;
        ab.Assign("AB");
        word = IsWord(TestLexicon, ab);
        ReleaseLexiconStore(TestLexicon);
      },
      CreateServedFileBackend);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(MenusShown, 3);
  EXPECT_TRUE(word) << "the third choice loaded the list";
  const std::string line =
      "talmero: the word list \"TALA.LEX\" could not be fetched: the server could not be reached\n";
  EXPECT_EQ(said, line + line);
}

}  // namespace

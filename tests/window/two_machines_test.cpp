// Two machines side by side: two scripted headless runs at once in one process, each on a thread
// of its own, give exactly what each gives alone: its screens, its speaker log, its files and its
// exit code. Here with the window's race tests, to run under ThreadSanitizer with them.
#include <gtest/gtest.h>

#include <barrier>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/machine.h"
#include "shell/program.h"
#include "support/lexicon_bytes.h"
#include "support/test_directory.h"

namespace {

// A countdown on the timer tick, as the game's clock is: it beeps every ninth tick and chains to
// the handler it replaced.
struct Countdown {
  InterruptHandler previous;
  int32_t left = 100000;
};

void CountDownAndBeep(void* data) {
  auto* countdown = static_cast<Countdown*>(data);
  --countdown->left;
  if (countdown->left % 9 < 2) {
    Sound(400 + static_cast<unsigned>(countdown->left % 7) * 100);
  } else {
    NoSound();
  }
  CallInterruptHandler(countdown->previous);
}

// A whole run of the machine: the screen detected, a handler on the timer, the mouse driver, the
// heap, random bars and text for every key read, the pointer's counts and buttons drawn, the time
// of day written, and at the end a file of what happened and an exit code from the generator.
// meet() is called now and then, where two runs wait for each other to go on side by side.
void MachineTour(const std::function<void()>& meet) {
  Randomize();
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) Halt(90);
  Countdown countdown{GetIntVec(TimerInterrupt)};
  SetIntVec(TimerInterrupt, {CountDownAndBeep, &countdown});
  Registers mouse;
  MouseInterrupt(mouse);
  void* block = GetMem(4000);
  SetTextStyle(TriplexFont, HorizDir, 2);
  OutTextXY(10, 10, "Talmero");
  SetTextStyle(DefaultFont, HorizDir, 1);
  int x = 320, y = 240;
  std::string record;
  for (int keys = 0;; ++keys) {
    if (keys % 8 == 0) meet();
    SetFillStyle(static_cast<int>(Random(12)), static_cast<int>(Random(16)));
    const int left = static_cast<int>(Random(600)), top = static_cast<int>(Random(440));
    Bar(left, top, left + static_cast<int>(Random(40)), top + static_cast<int>(Random(40)));
    const uint8_t key = ReadKey();
    if (key == 27) break;
    mouse.ax = 0x000B;
    MouseInterrupt(mouse);
    x += static_cast<int16_t>(mouse.cx);
    y += static_cast<int16_t>(mouse.dx);
    mouse.ax = 0x0003;
    MouseInterrupt(mouse);
    SetColor(static_cast<int>(mouse.bx) + 9);
    Line(320, 240, x, y);
    uint16_t hour, minute, second, hundredths;
    GetTime(hour, minute, second, hundredths);
    const std::string line = std::string(1, static_cast<char>(key)) + " " +
                             std::to_string(second) + "." + std::to_string(hundredths) + " " +
                             std::to_string(TicksDelivered());
    OutTextXY(10, 40 + 10 * (keys % 40), line);
    record += line + "\n";
  }
  SetIntVec(TimerInterrupt, countdown.previous);
  FreeMem(block, 4000);
  DosFile file;
  FileCreate(file, "TOUR.TXT");
  FileWrite(file, record.data(), static_cast<uint32_t>(record.size()));
  FileClose(file);
  Halt(IOResult() == 0 ? 10 + static_cast<int>(Random(50)) : 91);
}

// One run's plan: its seed (of the machine's generator and of its script) and its adapter.
struct Tour {
  uint32_t seed;
  Adapter display;
};

// A script of keys, waits, mouse moves and clicks, with screenshots into dir; Esc at the end.
std::string TourScript(const Tour& tour, const std::filesystem::path& dir) {
  std::mt19937 random(tour.seed);
  std::string script;
  for (int step = 0; step < 240; ++step) {
    switch (random() % 5) {
      case 0:
        script += "wait " + std::to_string(random() % 12 + 1) + "\n";
        break;
      case 1:
        script += "mouse move " + std::to_string(static_cast<int>(random() % 61) - 30) + " " +
                  std::to_string(static_cast<int>(random() % 61) - 30) + "\n";
        break;
      case 2:
        script += random() % 2 ? "mouse down left\n" : "mouse up left\n";
        break;
      default:
        script += "key " + std::string(1, static_cast<char>('a' + random() % 26)) + "\n";
    }
    if (step % 60 == 59) {
      script += "screenshot " + (dir / ("shot" + std::to_string(step) + ".png")).string() + "\n";
    }
  }
  return script + "key Esc\n";
}

struct TourResult {
  int exitCode = -1;
  std::string speakerLog;
  std::string record;
  std::vector<std::string> screenshots;
};

TourResult RunTour(const Tour& tour, const TestDirectory& dir, const std::function<void()>& meet) {
  dir.CopyGameFiles(DriverFiles);
  MachineOptions options;
  options.seed = tour.seed;
  options.display = tour.display;
  options.gameDir = dir.Path().string();
  options.speakerLogPath = dir.In("speaker.log");
  options.clock = DateTime{2026, 12, 24, 9, 0, 0};
  TourResult result;
  result.exitCode = RunHeadless(TourScript(tour, dir.Path()), [&] { MachineTour(meet); }, options);
  result.speakerLog = dir.Read("speaker.log");
  result.record = dir.Read("TOUR.TXT");
  for (int step = 59; step < 240; step += 60) {
    result.screenshots.push_back(dir.Read("shot" + std::to_string(step) + ".png"));
  }
  return result;
}

void ExpectSame(const TourResult& together, const TourResult& alone, const char* which) {
  EXPECT_EQ(together.exitCode, alone.exitCode) << which;
  EXPECT_EQ(together.speakerLog, alone.speakerLog) << which;
  EXPECT_EQ(together.record, alone.record) << which;
  EXPECT_EQ(together.screenshots, alone.screenshots) << which;
}

TEST(TwoMachines, SideBySideEachRunGivesWhatItGivesAlone) {
  const Tour first{7, Adapter::Vga}, second{2026, Adapter::Ega};
  const auto alone = [] {};
  const TestDirectory firstAloneDir("machine", TestDirectory::Current::Kept);
  const TestDirectory secondAloneDir("machine", TestDirectory::Current::Kept);
  const TourResult firstAlone = RunTour(first, firstAloneDir, alone);
  const TourResult secondAlone = RunTour(second, secondAloneDir, alone);
  // The two runs differ in all they leave, so that one's state showing in the other would show.
  ASSERT_GE(firstAlone.exitCode, 10);
  ASSERT_GE(secondAlone.exitCode, 10);
  ASSERT_NE(firstAlone.speakerLog, secondAlone.speakerLog);
  ASSERT_NE(firstAlone.record, secondAlone.record);
  ASSERT_FALSE(firstAlone.speakerLog.empty());
  ASSERT_FALSE(firstAlone.screenshots.front().empty());

  for (int round = 0; round < 3; ++round) {
    // The two wait for each other every eighth key: both machines are under way at once.
    std::barrier meeting(2);
    const auto meet = [&] { meeting.arrive_and_wait(); };
    const TestDirectory firstDir("machine", TestDirectory::Current::Kept);
    const TestDirectory secondDir("machine", TestDirectory::Current::Kept);
    TourResult firstTogether, secondTogether;
    // The one that ends first leaves the meetings to the other, which goes on alone.
    std::thread firstThread([&] {
      firstTogether = RunTour(first, firstDir, meet);
      meeting.arrive_and_drop();
    });
    std::thread secondThread([&] {
      secondTogether = RunTour(second, secondDir, meet);
      meeting.arrive_and_drop();
    });
    firstThread.join();
    secondThread.join();
    ExpectSame(firstTogether, firstAlone, "the first run");
    ExpectSame(secondTogether, secondAlone, "the second run");
  }
}

// A whole game of talmero's own, scripted: the language, a mode, picks with the keyboard, the
// clock run out, a name into the Hall of Fame, the listing, Esc; screenshots on the way.
struct GamePlan {
  uint32_t seed;
  int modeRow;
  std::string name;
};

TourResult RunGame(const GamePlan& plan, const TestDirectory& dir) {
  dir.CopyGameFiles(DriverFiles);
  dir.Write("TALTEST.LEX", LexiconBytes("Test", "AEBT", {"AB", "BA", "AT", "TA", "BE", "EAT",
                                                        "TEA", "ATE", "BAT", "TAB", "BET"}));
  std::string script = "key Enter\n";
  for (int row = 0; row < plan.modeRow; ++row) script += "key Down\n";
  script += "key Enter\nkey Enter\n";
  for (int pick = 0; pick < 12; ++pick) {
    script += pick % 3 == 0 ? "key Right\nkey Enter\n" : "key Enter\nkey Down\nkey Enter\n";
    script += "wait " + std::to_string(3 + pick) + "\n";
  }
  script += "screenshot " + dir.In("board.png") + "\nwait 2000\ntype " + plan.name +
            "\nkey Enter\nscreenshot " + dir.In("listing.png") + "\nkey Enter\nkey Esc\n";
  MachineOptions options;
  options.seed = plan.seed;
  options.mouse = false;
  options.gameDir = dir.Path().string();
  options.speakerLogPath = dir.In("speaker.log");
  options.clock = DateTime{2026, 12, 24, 9, 0, 0};
  TourResult result;
  result.exitCode = RunHeadless(script, TalmeroMain, options);
  result.speakerLog = dir.Read("speaker.log");
  result.record = dir.Read("TALMERO.HSC");
  result.screenshots = {dir.Read("board.png"), dir.Read("listing.png")};
  return result;
}

TEST(TwoMachines, TwoWholeGamesSideBySideEachEndAsAlone) {
  const GamePlan first{7, 0, "Ann"}, second{4242, 1, "Bob"};
  const TestDirectory firstAloneDir("game", TestDirectory::Current::Kept);
  const TestDirectory secondAloneDir("game", TestDirectory::Current::Kept);
  const TourResult firstAlone = RunGame(first, firstAloneDir);
  const TourResult secondAlone = RunGame(second, secondAloneDir);
  ASSERT_EQ(firstAlone.exitCode, 0);
  ASSERT_EQ(secondAlone.exitCode, 0);
  ASSERT_EQ(firstAlone.record.size(), 21600u);
  ASSERT_NE(firstAlone.record, secondAlone.record);
  ASSERT_NE(firstAlone.screenshots, secondAlone.screenshots);
  for (int round = 0; round < 3; ++round) {
    const TestDirectory firstDir("game", TestDirectory::Current::Kept);
    const TestDirectory secondDir("game", TestDirectory::Current::Kept);
    TourResult firstTogether, secondTogether;
    std::thread firstThread([&] { firstTogether = RunGame(first, firstDir); });
    std::thread secondThread([&] { secondTogether = RunGame(second, secondDir); });
    firstThread.join();
    secondThread.join();
    ExpectSame(firstTogether, firstAlone, "the first game");
    ExpectSame(secondTogether, secondAlone, "the second game");
  }
}

}  // namespace

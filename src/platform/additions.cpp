// What the player asked of the additions beside the game: the options of the running machine, and
// the recorded games' files and the screen's checksum.
#include "platform/additions.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "platform/backend.h"
#include "platform/host_io.h"
#include "platform/machine_state.h"
#include "platform/screen.h"
#include "rules/cp437.h"

namespace {

// Answers the game's questions about its options straight from the running machine's options, so
// nothing is cached here and a current machine must exist. The recorded games' text goes out, and
// a replay's text comes in, through the host file helpers, with a reason handed back on failure.
// The checksum reads the current screen, while the clock watch shares its state with the timer's
// tick under one lock. Described texts are turned into UTF-8 once, then go to the log, the backend
// or both.
constexpr size_t LargestReplay = 64u << 20;

// Indexed by the topic's numeric value with no range check, so the names must keep the order of
// ReaderTopic and a new topic needs its name here.
constexpr std::string_view ReaderTopicNames[] = {"screen",  "menu",    "current",
                                                 "board",   "word",    "verdict",
                                                 "score",   "listing", "prompt"};

// The reader's log of a test's run: one line a text, its topic first; a text's lines are joined
// with " / ".
void LogDescription(Machine& machine, ReaderTopic topic, std::string_view utf8) {
  // The first text opens the log, replacing an earlier run's; a failed open drops this text and is
  // tried again at the next.
  if (!machine.describeLog) {
    machine.describeLog.reset(std::fopen(machine.options.describeLogPath.c_str(), "w"));
    if (!machine.describeLog) return;
  }
  std::string line(ReaderTopicName(topic));
  line += ": ";
  for (char c : utf8) {
    if (c == '\n') line += " / ";
    else line += c;
  }
  line += '\n';
  std::fputs(line.c_str(), machine.describeLog.get());
  // Flushed at each text, so the lines so far can be read while the run goes on.
  std::fflush(machine.describeLog.get());
}

}  // namespace

bool MissedWordsWanted() { return CurrentMachine().options.showMissed; }

bool SwipeWanted() { return CurrentMachine().options.swipe; }

bool WordTypingWanted() { return CurrentMachine().options.typeWords; }

bool KeyWaitingBeside() { return KeyWaiting(); }

bool RecordingWanted() { return !CurrentMachine().options.recordPath.empty(); }

bool WriteRecordedGames(std::string_view text, std::string& reason) {
  return WriteHostFileSafely(CurrentMachine().options.recordPath, text, reason);
}

bool ReplayWanted() { return !CurrentMachine().options.replayPath.empty(); }

bool ReadReplayFile(std::string& text, std::string& reason) {
  // One byte over the limit is asked for, so a file of exactly 64 MiB passes and a longer one
  // shows itself by its size.
  if (ReadRegularFile(CurrentMachine().options.replayPath, LargestReplay + 1, text) &&
      text.size() <= LargestReplay) {
    return true;
  }
  reason = text.size() > LargestReplay ? "it is larger than 64 MiB"
                                         : "it cannot be read as a plain file";
  return false;
}

std::string RecordFileName() { return CurrentMachine().options.recordPath; }
std::string ReplayFileName() { return CurrentMachine().options.replayPath; }

// FNV-1a over the colour numbers, area by area, row by row; what lies off the screen is left out.
uint64_t ScreenChecksum(std::span<const ScreenArea> areas) {
  const Screen& screen = CurrentScreen();
  uint64_t hash = 14695981039346656037u;
  for (const ScreenArea& area : areas) {
    // On a screen 480 high, an area with y1 = -5 and y2 = 500 counts rows 0 to 479; an area wholly
    // outside leaves the hash as it was.
    for (int y = std::max(area.y1, 0); y <= std::min(area.y2, screen.height - 1); ++y) {
      for (int x = std::max(area.x1, 0); x <= std::min(area.x2, screen.width - 1); ++x) {
        hash ^= screen.pixels[static_cast<size_t>(y) * screen.width + x];
        hash *= 1099511628211u;
      }
    }
  }
  return hash;
}

std::string ScreenGeometry() {
  const Screen& screen = CurrentScreen();
  return std::to_string(screen.width) + " " + std::to_string(screen.height) + " " +
         std::to_string(screen.colours);
}

void WatchGameClock(const std::atomic<int32_t>* ticksLeft, int32_t idleValue) {
  TimerState& timer = CurrentMachine().timer;
  // A tick in progress finishes with the counter it started with.
  std::lock_guard hold(timer.tickLock);
  timer.gameClock = ticksLeft;
  timer.gameClockIdle = idleValue;
  timer.gameTime = {};
  timer.timeLeft = PackTimeLeft({});
}

void EndGameClockWatch(const std::atomic<int32_t>* ticksLeft) {
  Machine* machine = CurrentMachineIfAny();
  if (machine == nullptr) return;
  // Once the lock is held no tick is still using the counter, so its owner can let it go after
  // this returns.
  std::lock_guard hold(machine->timer.tickLock);
  // If another counter has been watched since, its watch stays.
  if (machine->timer.gameClock != ticksLeft) return;
  machine->timer.gameClock = nullptr;
  machine->timer.timeLeft = PackTimeLeft({});
}

std::string_view ReaderTopicName(ReaderTopic topic) {
  return ReaderTopicNames[static_cast<size_t>(topic)];
}

void Describe(ReaderTopic topic, std::string_view text) {
  Machine& machine = CurrentMachine();
  // With neither a backend nor a log to receive it, the text is not even converted.
  if (!machine.backend && machine.options.describeLogPath.empty()) return;
  const std::string utf8 = Cp437ToUtf8(text);
  if (!machine.options.describeLogPath.empty()) LogDescription(machine, topic, utf8);
  if (machine.backend) machine.backend->Describe(topic, utf8);
}

bool DailyWanted() { return CurrentMachine().options.daily; }

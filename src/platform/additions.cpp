// What the player asked of the additions beside the game: the options of the running machine, and
// the recorded games' files and the screen's checksum.
#include "platform/additions.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/host_io.h"
#include "platform/machine_state.h"
#include "platform/screen.h"

namespace {

constexpr size_t LargestReplay = 64u << 20;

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

bool DailyWanted() { return CurrentMachine().options.daily; }

// What the player asked of the additions beside the game: the options of the running machine, and
// the recorded games' files and the screen's checksum.
#include "platform/additions.h"

#include "platform/host_io.h"
#include "platform/machine_state.h"
#include "platform/screen.h"

namespace {

constexpr size_t LargestReplay = 64u << 20;

}  // namespace

bool MissedWordsWanted() { return RunningOptions().showMissed; }

bool RecordingWanted() { return !RunningOptions().recordPath.empty(); }

bool WriteRecordedGames(std::string_view text, std::string& reason) {
  return WriteHostFileSafely(RunningOptions().recordPath, text, reason);
}

bool ReplayWanted() { return !RunningOptions().replayPath.empty(); }

bool ReadReplayFile(std::string& text, std::string& reason) {
  if (ReadRegularFile(RunningOptions().replayPath, LargestReplay + 1, text) &&
      text.size() <= LargestReplay) {
    return true;
  }
  reason = text.size() > LargestReplay ? "it is larger than 64 MiB"
                                         : "it cannot be read as a plain file";
  return false;
}

std::string RecordFileName() { return RunningOptions().recordPath; }
std::string ReplayFileName() { return RunningOptions().replayPath; }

// FNV-1a over the colour numbers, row by row.
uint64_t ScreenChecksum() {
  uint64_t hash = 14695981039346656037u;
  for (uint8_t pixel : CurrentScreen().pixels) {
    hash ^= pixel;
    hash *= 1099511628211u;
  }
  return hash;
}

std::string ScreenGeometry() {
  const Screen& screen = CurrentScreen();
  return std::to_string(screen.width) + " " + std::to_string(screen.height) + " " +
         std::to_string(screen.colours);
}

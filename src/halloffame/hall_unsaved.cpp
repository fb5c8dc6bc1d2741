// Telling the player that a Hall of Fame entry could not be kept in its file, or was saved without
// the lock that keeps other games' entries.
#include "halloffame/hall_unsaved.h"

#include <string>

#include "halloffame/hall_table.h"
#include "platform/dos.h"
#include "shared/style.h"

namespace {

constexpr char UnsavedLine[] = "Your entry could not be saved!";
constexpr char UnlockedLine[] = "Saved without locking out other games!";

}  // namespace

void SayHallOfFameUnsaved(const Style& style) {
  std::string reason = FileFailureReason();
  if (reason.empty()) reason = "it could not be written";
  WriteErrorLine("talmero: the Hall of Fame could not be saved to " + FileHostPath(HallFile) +
                 ": " + reason);
  DrawShadowText(style, 10, 60, UnsavedLine);
}

void SayHallOfFameSavedWithoutLock(const Style& style, const std::string& reason) {
  WriteErrorLine("talmero: the Hall of Fame was saved without its lock " +
                 FileHostPath(HallLockFile) + " (" + reason +
                 "): an entry another game saved at the same moment may be lost");
  DrawShadowText(style, 10, 60, UnlockedLine);
}

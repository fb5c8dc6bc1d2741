// Telling the player that a Hall of Fame entry could not be kept in its file.
#include "halloffame/hall_unsaved.h"

#include <string>

#include "halloffame/hall_table.h"
#include "platform/dos.h"
#include "shared/style.h"

namespace {

constexpr char UnsavedLine[] = "Your entry could not be saved!";

}  // namespace

void SayHallOfFameUnsaved(const Style& style) {
  std::string reason = FileFailureReason();
  if (reason.empty()) reason = "it could not be written";
  WriteErrorLine("talmero: the Hall of Fame could not be saved to " + FileHostPath(HallFile) +
                 ": " + reason);
  DrawShadowText(style, 10, 60, UnsavedLine);
}

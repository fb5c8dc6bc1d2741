// Telling the player that a Hall of Fame entry could not be kept in its file, or was saved without
// the lock that keeps other games' entries.
#pragma once
#include <string>

#include "shared/style.h"

// Says so on standard error, with the file and the reason, and as one line on the screen that
// follows the listing.
void SayHallOfFameUnsaved(const Style& style);
// The same for a save that went on without the lock, with the reason it could not be had.
void SayHallOfFameSavedWithoutLock(const Style& style, const std::string& reason);

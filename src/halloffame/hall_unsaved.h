// Telling the player that a Hall of Fame entry could not be kept in its file.
#pragma once

#include "shared/style.h"

// Says so on standard error, with the file and the reason, and as one line on the screen that
// follows the listing.
void SayHallOfFameUnsaved(const Style& style);

// What the player asked of the additions beside the game: the options of the running machine.
#include "platform/additions.h"

#include "platform/machine_state.h"

bool MissedWordsWanted() { return CurrentMachine().options.showMissed; }

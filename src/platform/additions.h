// What the player asked of the additions beside the game, for the game to look up.
#pragma once

// --show-missed: after each game, how many of the board's words were found, and the missed ones.
bool MissedWordsWanted();

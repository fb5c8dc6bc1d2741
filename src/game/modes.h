// The game modes, the mode menu and the loop of games.
#pragma once

void PlayLoop();

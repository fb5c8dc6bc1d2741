// The game modes, the mode menu and the loop of games.
#pragma once

#include "game/session.h"

void PlayLoop(Session& session);

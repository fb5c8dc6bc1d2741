// The order of the whole run: start-up with its fatal checks, the games, and shut-down.
#pragma once

#include "game/session.h"

void TalmeroMain();  // the main sequence of a run, on a fresh session
void StartUp(Session& session);
void ShutDown(Session& session);

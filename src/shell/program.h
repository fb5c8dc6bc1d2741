// The order of the whole run: start-up with its fatal checks, the games, and shut-down.
#pragma once

void TalmeroMain();  // the main sequence of a run
void StartUp();
void ShutDown();

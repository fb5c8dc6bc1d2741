// The X server's errors that the window can live with: a wake-up sent to a window that is gone.
#pragma once

// Before video comes up (SDL keeps the handler it finds and hands errors on to it, and puts it
// back when video ends): an error of a wake-up event sent to a window the X server no longer has
// (SDL wakes a waiting main line with an event to its window, and such an event may reach the
// server after the window went at the end of a run) is let pass; every other X error goes to the
// handler that was there, which ends the program as X programs end. Nothing without X.
void LetGoneWindowWakeUpsPass();

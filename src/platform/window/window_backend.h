// The SDL2 window back end: real time, sound, the host's keyboard and mouse.
#pragma once
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/machine.h"

// The window that runs that machine, or nullptr, said on standard error, when no display opens.
std::unique_ptr<Backend> CreateWindowBackend(Machine& machine);

// Opens the host's display and holds it for the run's window, so that the window's start finds it
// open (SDL reads the input method's tables once); if none opens, message is the one line that
// says which display was tried. Asked before the run touches any file, so that a run without a
// display writes nothing.
bool HoldWindowDisplay(std::string& message);
// After the run: the display held is let go.
void ReleaseWindowDisplay();

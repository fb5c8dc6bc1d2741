// The SDL2 window back end: real time, sound, the host's keyboard and mouse.
#pragma once
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/machine.h"

// The window that runs that machine, or nullptr, said on standard error, when no display opens.
std::unique_ptr<Backend> CreateWindowBackend(Machine& machine);

// Whether a window could open now; if not, message is the one line that says which display was
// tried. Asked before the run touches any file, so that a run without a display writes nothing.
bool WindowDisplayReachable(std::string& message);

// The SDL2 window back end: real time, sound, the host's keyboard and mouse.
#pragma once
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/machine.h"

std::unique_ptr<Backend> CreateWindowBackend(const MachineOptions& options);

// Whether a window could open now; if not, message is the one line that says which display was
// tried. Asked before the run touches any file, so that a run without a display writes nothing.
bool WindowDisplayReachable(std::string& message);

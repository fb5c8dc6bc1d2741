// The SDL2 window back end: real time, sound, the host's keyboard and mouse.
#pragma once
#include <memory>

#include "platform/backend.h"
#include "platform/machine.h"

std::unique_ptr<Backend> CreateWindowBackend(const MachineOptions& options);

// The web page back end: the canvas, the page's keyboard, mouse and touch, Web Audio, the page's clock.
#pragma once
#include <memory>

#include "platform/backend.h"
#include "platform/machine.h"

std::unique_ptr<Backend> CreateWebBackend(Machine& machine);

// The headless back end: virtual time and input from a script, one script step per poll.
#pragma once
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/script.h"

struct Machine;

// The back end of that machine, reading its script as it plays it. Screenshots are written
// relative to startDirectory (the directory the program was started in).
std::unique_ptr<Backend> CreateHeadlessBackend(Machine& machine, ScriptReader script,
                                               std::string startDirectory);

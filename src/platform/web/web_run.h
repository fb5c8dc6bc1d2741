// The run of a program on the page: the page's options as the command line, the game directory in
// the page's file system, and the end of the run shown on the page.
#pragma once

#include "platform/machine.h"

// Runs program on the page's machine and returns its exit code.
int RunOnPage(int argc, char** argv, const ProgramEntry& program);

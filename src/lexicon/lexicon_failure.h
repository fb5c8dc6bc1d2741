// Ends the run when no usable word list can be had, with a message on the text screen.
#pragma once
#include <string_view>

#include "shared/clock.h"

// Gives the timer back, closes the graphics screen, writes the line (and the error line, when there
// is one, on standard error) and ends the run with exit code 1.
[[noreturn]] void EndRunForLexicon(Clock& clock, std::string_view message,
                                   std::string_view errorLine = {});

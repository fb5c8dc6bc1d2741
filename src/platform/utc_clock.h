// The machine's present moment in UTC, for the board of the day and the player's history: the
// host's clock, or the --clock time taken as the host's local time and run on with the timer.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>

#include "platform/dos.h"

// Seconds since 1970-01-01 00:00 UTC at the start of a run with the given --clock (none: the
// host's clock now).
int64_t UtcAtStart(const std::optional<DateTime>& clock);

// The host's local time of a moment, safe beside other machines asking at once.
std::tm HostLocalTime(time_t seconds);

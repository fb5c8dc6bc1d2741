// The countdown clock on the timer tick: ticks left, the time-up flag and the warning beeps.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/dos.h"

constexpr int32_t IdleTicks = 2147483647;

extern std::atomic<int32_t> TickCounter;
extern PollFlag TimeUp;
extern InterruptHandler PreviousTimerHandler;

void ClockTick(void* data);
void ClockInstall();
void ClockRemove();
void ClockStart(int32_t ticks);
void ClockAdd(int32_t ticks);
int32_t ClockRead();
void ClockSetIdle();

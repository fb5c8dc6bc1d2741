// The time left in a game as the window and the page show it beside the picture: what the bar
// stands for, followed from the game's own countdown tick by tick, and when a reader hears it.
#pragma once
#include <cstdint>

struct TimeLeft {
  int32_t ticks = 0;  // on the clock now
  int32_t full = 0;   // the most the clock held in this game, the bar's whole length; 0: no game
  bool Shown() const { return full > 0; }
  bool operator==(const TimeLeft&) const = default;
};

// A game starts when the counter leaves its idle value and ends when it goes back to it (the
// tick counts the idle value down too: the upper half of the counter's range is idle); the bar's
// whole length is the most the counter held in between, so a bonus beyond it fills the bar.
class TimeLeftTracker {
 public:
  TimeLeft Observe(int32_t counter, int32_t idleValue);

 private:
  int32_t full_ = 0;
};

// The filled part of a bar of the given length; the last tick still shows as one unit.
int FilledLength(const TimeLeft& time, int length);
// Whole seconds left, rounded up: what the page writes beside the bar.
int SecondsLeft(int32_t ticks);
// The last ten seconds, when the game beeps: the bar changes its colour.
bool InLastTenSeconds(int32_t ticks);
// The reader is told the time at every tenth second and at each of the last ten.
bool TimeWorthSaying(int seconds);

// Both halves in one word, so that another thread reads them together.
uint64_t PackTimeLeft(const TimeLeft& time);
TimeLeft UnpackTimeLeft(uint64_t packed);

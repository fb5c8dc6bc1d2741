// The game's state that single procedures of the game take in the tests: the look, the clock, the
// mouse, and the player at the keyboard and mouse who uses them. Each test resets what it uses.
#pragma once

#include "input/grid_choice.h"
#include "input/mouse.h"
#include "input/player.h"
#include "shared/clock.h"
#include "shared/style.h"

inline Style TestStyle;
inline Clock TestClock;
inline MouseState TestMouse;

inline Player& TestPlayer() {
  static LivePlayer player(Picker{TestMouse, TestClock, TestStyle});
  return player;
}

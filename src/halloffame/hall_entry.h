// Entering a game's score into the Hall of Fame, and listing a mode's table.
#pragma once

extern const char* const MonthNames[13];  // 1..12

void EnterHallOfFame();
void ListHallOfFame();

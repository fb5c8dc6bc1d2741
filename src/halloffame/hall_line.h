// One line of the Hall of Fame listing: place, name, score, words, time, date and language.
#pragma once
#include <string>
#include <string_view>

#include "halloffame/hall_table.h"

constexpr int HallSlotRoom = 30;

extern const char* const MonthNames[13];  // 1..12

// The text of a slot; a damaged length byte above 30 is read as 30.
std::string_view SlotText(const HallSlot& slot);
// Sets a slot to at most 30 characters of text; the bytes after them keep what they held.
void AssignSlot(HallSlot& slot, std::string_view text);

// "Mar" for 3; "???" for a month that only a damaged file can hold.
const char* MonthName(unsigned month);

// The listing line of entry (1..300) of the table, shown at place (1..100).
std::string BuildHallLine(const HallOfFameRecord& table, int place, int entry);

// Building the listing line of a Hall of Fame entry, piece by piece, and reading its slots.
#include "halloffame/hall_line.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/dos.h"

const char* const MonthNames[13] = {
    "???",  // never a month: shown for damaged dates
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};

namespace {

// The decimal number padded with spaces on the left to width, and wider when it has more digits.
std::string RightAligned(long long value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

// Two places with the first turned to "0" when it is a space: 5 gives "05".
std::string TwoDigits(unsigned value) {
  std::string text = RightAligned(value, 2);
  if (text[0] == ' ') text[0] = '0';
  return text;
}

std::string PaddedName(std::string_view name) {
  std::string text(name);
  text.resize(HallSlotRoom, ' ');
  return text;
}

}  // namespace

std::string_view SlotText(const HallSlot& slot) {
  return {slot.chars, std::min<std::size_t>(slot.length, HallSlotRoom)};
}

void AssignSlot(HallSlot& slot, std::string_view text) {
  const std::size_t length = std::min<std::size_t>(text.size(), HallSlotRoom);
  slot.length = static_cast<uint8_t>(length);
  std::memcpy(slot.chars, text.data(), length);
}

const char* MonthName(unsigned month) {
  return MonthNames[month >= 1 && month <= 12 ? month : 0];
}

std::string BuildHallLine(const HallOfFameRecord& table, int place, int entry) {
  const int i = entry - 1;
  DateTime when;
  UnpackTime(table.dateTime[i], when);
  std::string line = RightAligned(place, 3);
  line += ' ';
  line += PaddedName(SlotText(table.name[i]));
  line += RightAligned(table.score[i], 7);
  line += ' ';
  line += RightAligned(table.words[i], 5);
  line += ' ';
  line += TwoDigits(when.hour) + ':' + TwoDigits(when.min) + ':' + TwoDigits(when.sec);
  line += ' ';
  line += RightAligned(when.day, 2);
  line += ' ';
  line += MonthName(when.month);
  line += ' ';
  line += std::to_string(when.year);
  line += ' ';
  line += SlotText(table.language[i]);
  return line;
}

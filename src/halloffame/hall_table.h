// The Hall of Fame: 100 places for each mode, held in memory exactly as its file's record.
#pragma once
#include <cstdint>

constexpr int HallEntries = 300;
constexpr uint32_t HallRecordSize = 21600;
extern const char HallFile[];  // "TALMERO.HSC"

#pragma pack(push, 1)
struct HallSlot {  // a counted string of at most 30 characters in its 31-byte slot
  uint8_t length;
  char chars[30];
};
struct HallOfFameRecord {  // five parallel arrays over entries 1..300 (index 0 is entry 1)
  int32_t score[HallEntries];
  HallSlot name[HallEntries];
  uint32_t dateTime[HallEntries];
  uint16_t words[HallEntries];
  HallSlot language[HallEntries];
};
#pragma pack(pop)
static_assert(sizeof(HallOfFameRecord) == HallRecordSize);

// The table of the run, and whether its file was there at start-up but could not be opened for
// reading and writing: its contents are not in the table, so no save of this run may replace it.
struct HallTable {
  HallOfFameRecord HallOfFame;
  bool fileKept = false;
  bool watchOnly = false;  // a replay: its entries are listed but never saved
};

void LoadHallOfFame(HallTable& table);
// Saves the table whole; true when the file holds the new record, false otherwise (FileFailureReason
// says why). A file that was there at start-up but could not be used is never replaced, and a
// replay's table is not saved at all.
bool SaveHallOfFame(HallTable& table);

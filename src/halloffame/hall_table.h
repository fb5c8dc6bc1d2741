// The Hall of Fame: 100 places for each mode, held in memory exactly as its file's record.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

constexpr int HallEntries = 300;
constexpr uint32_t HallRecordSize = 21600;
extern const char HallFile[];      // "TALMERO.HSC"
extern const char HallLockFile[];  // "TALMERO.LCK", beside it: held by the game that saves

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

struct HallSaveResult {
  bool saved = false;      // the file holds the table with the entry (else FileFailureReason says why)
  std::string lockMissed;  // why the save went on without the lock; empty when it held it
};
// Puts an entry into the table as the file holds it now and saves it whole: under the lock that
// other games on the game directory hold for their saves, the table is read afresh from the file,
// putEntryIn changes it, and the whole record replaces the file. Where the file cannot be read
// afresh the entry goes into the table of this run alone, and nothing is saved when the file is
// there. A file that was there at start-up but could not be used is never replaced, and a
// replay's table is not saved at all.
HallSaveResult SaveHallOfFame(HallTable& table,
                              const std::function<void(HallOfFameRecord&)>& putEntryIn);

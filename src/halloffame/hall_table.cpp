// The Hall of Fame table in memory and its file: loading at start-up, and the save after each
// entry, which puts the entry into the table as other games on the game directory left it.
#include "halloffame/hall_table.h"

#include <bit>
#include <cstring>

#include "platform/dos.h"

static_assert(std::endian::native == std::endian::little,
              "the table is the file's little-endian record, moved in one transfer");

const char HallFile[] = "TALMERO.HSC";
const char HallLockFile[] = "TALMERO.LCK";

namespace {

// Games of one game directory save one after another: each holds the lock while it reads the table
// afresh, puts its entry in and replaces the file. Held for milliseconds; a game that waited this
// long for it saves without it.
constexpr uint32_t HallLockWaitMs = 3000;
// The new table is written whole under a name of its own, then renamed over the table's file, so
// that the file holds the old table or the new one, whatever happens in between.
constexpr char HallTempPrefix[] = "TALMERO.HSC-";

constexpr int16_t FileNotFound = 2;

// Opens the file for reading and writing and reads up to its first 21600 bytes into `into`;
// returns the status of the open. A read error (readFailed) leaves the rest of `into` as it was.
int16_t ReadTableFile(HallOfFameRecord& into, bool& readFailed) {
  readFailed = false;
  DosFile file;
  FileOpen(file, HallFile, FileAccess::ReadWrite);
  const int16_t opened = IOResult();
  if (opened != 0) return opened;
  FileRead(file, &into, HallRecordSize);  // a short file fills the first part only
  readFailed = IOResult() != 0;
  FileClose(file);
  IOResult();
  return opened;
}

// The table as the file holds it now, with the entries other games saved since this run read it.
// False when the file is there but may not be replaced (read-only, no permission, no plain file, a
// read error); a missing one leaves the table as it is, to be saved as a new file.
bool ReadTableAsItIsNow(HallOfFameRecord& record) {
  HallOfFameRecord now{};
  bool readFailed = false;
  const int16_t status = ReadTableFile(now, readFailed);
  if (status != 0) return status == FileNotFound;
  if (!readFailed) record = now;
  return !readFailed;
}

// Writes the whole record to an open file, commits it to the disk and closes the file; true when
// every step succeeded.
bool WriteRecordAndClose(const HallOfFameRecord& record, DosFile& file) {
  const uint32_t written = FileWrite(file, &record, HallRecordSize);
  bool whole = IOResult() == 0 && written == HallRecordSize;
  if (whole) {
    FileFlush(file);
    whole = IOResult() == 0;
  }
  FileClose(file);
  return IOResult() == 0 && whole;
}

// No second file can be made beside it, or it could not keep the file's group: the record goes
// over the old one from its first byte, never cut first, so that the file holds the old record or
// the new one, not nothing.
bool SaveInPlace(const HallOfFameRecord& record) {
  DosFile file;
  FileOpen(file, HallFile, FileAccess::ReadWrite);
  if (IOResult() == FileNotFound) FileCreateNew(file, HallFile);
  if (IOResult() != 0) return false;
  return WriteRecordAndClose(record, file);
}

void EraseTemp(const std::string& name) {
  FileErase(name);
  IOResult();
}

bool SaveRecord(const HallOfFameRecord& record) {
  IOResult();  // a stale status must not be taken for this save's
  DosFile temp;
  std::string tempName;
  FileCreateTemp(temp, HallTempPrefix, tempName);
  if (IOResult() != 0) return SaveInPlace(record);
  FileCopyAccess(temp, HallFile);  // the players who could change the file still can
  if (IOResult() != 0) {
    FileClose(temp);
    IOResult();
    EraseTemp(tempName);
    return SaveInPlace(record);
  }
  if (WriteRecordAndClose(record, temp)) {
    FileRename(tempName, HallFile);
    if (IOResult() == 0) return true;
  }
  EraseTemp(tempName);
  return false;
}

}  // namespace

void LoadHallOfFame(HallTable& table) {
  std::memset(&table.HallOfFame, 0, sizeof table.HallOfFame);
  table.fileKept = false;
  IOResult();
  bool readFailed = false;  // the table then holds what was read
  int16_t status = ReadTableFile(table.HallOfFame, readFailed);
  if (status == FileNotFound && !table.watchOnly) {
    // Made under the lock, so that a game started beside this one never has its table replaced.
    DosLock lock;
    LockFile(lock, HallLockFile, HallFile, HallLockWaitMs);
    IOResult();
    status = ReadTableFile(table.HallOfFame, readFailed);
    if (status == FileNotFound) SaveRecord(table.HallOfFame);
    UnlockFile(lock);
    IOResult();
  }
  // There but not ours to write: play on with an empty table.
  if (status != 0 && status != FileNotFound) table.fileKept = true;
}

HallSaveResult SaveHallOfFame(HallTable& table,
                              const std::function<void(HallOfFameRecord&)>& putEntryIn) {
  HallSaveResult result;
  if (table.watchOnly || table.fileKept) {  // nothing of the file's is touched: the entry is the run's
    putEntryIn(table.HallOfFame);
    result.saved = table.watchOnly;
    return result;
  }
  IOResult();
  DosLock lock;
  LockFile(lock, HallLockFile, HallFile, HallLockWaitMs);
  if (IOResult() != 0) result.lockMissed = FileFailureReason();
  const bool fresh = ReadTableAsItIsNow(table.HallOfFame);
  putEntryIn(table.HallOfFame);
  result.saved = fresh && SaveRecord(table.HallOfFame);
  UnlockFile(lock);  // the page keeps the new table only now
  if (IOResult() != 0) result.saved = false;
  return result;
}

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
HallOfFameRecord HallOfFame;

namespace {

// Games of one game directory save one after another: each holds the lock while it reads the table
// afresh, puts its entry in and replaces the file. Held for milliseconds; a game that waited this
// long for it saves without it.
constexpr uint32_t HallLockWaitMs = 3000;
// The new table is written whole under a name of its own, then renamed over the table's file, so
// that the file holds the old table or the new one, whatever happens in between.
constexpr char HallTempPrefix[] = "TALMERO.HSC-";

constexpr int16_t FileNotFound = 2;

// Set when the file was there at start-up but could not be opened for reading and writing: its
// contents are not in the table, so no save of this run may replace it.
bool HallFileKept = false;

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
bool ReadTableAsItIsNow() {
  HallOfFameRecord now{};
  bool readFailed = false;
  const int16_t status = ReadTableFile(now, readFailed);
  if (status != 0) return status == FileNotFound;
  if (!readFailed) HallOfFame = now;
  return !readFailed;
}

// Writes the whole record to an open file, commits it to the disk and closes the file; true when
// every step succeeded.
bool WriteRecordAndClose(DosFile& file) {
  const uint32_t written = FileWrite(file, &HallOfFame, HallRecordSize);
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
bool SaveInPlace() {
  DosFile file;
  FileOpen(file, HallFile, FileAccess::ReadWrite);
  if (IOResult() == FileNotFound) FileCreateNew(file, HallFile);
  if (IOResult() != 0) return false;
  return WriteRecordAndClose(file);
}

void EraseTemp(const std::string& name) {
  FileErase(name);
  IOResult();
}

bool SaveRecord() {
  IOResult();  // a stale status must not be taken for this save's
  DosFile temp;
  std::string tempName;
  FileCreateTemp(temp, HallTempPrefix, tempName);
  if (IOResult() != 0) return SaveInPlace();
  FileCopyAccess(temp, HallFile);  // the players who could change the file still can
  if (IOResult() != 0) {
    FileClose(temp);
    IOResult();
    EraseTemp(tempName);
    return SaveInPlace();
  }
  if (WriteRecordAndClose(temp)) {
    FileRename(tempName, HallFile);
    if (IOResult() == 0) return true;
  }
  EraseTemp(tempName);
  return false;
}

}  // namespace

void LoadHallOfFame() {
  std::memset(&HallOfFame, 0, sizeof HallOfFame);
  HallFileKept = false;
  IOResult();
  bool readFailed = false;  // the table then holds what was read
  int16_t status = ReadTableFile(HallOfFame, readFailed);
  if (status == FileNotFound) {
    // Made under the lock, so that a game started beside this one never has its table replaced.
    DosLock lock;
    LockFile(lock, HallLockFile, HallFile, HallLockWaitMs);
    IOResult();
    status = ReadTableFile(HallOfFame, readFailed);
    if (status == FileNotFound) SaveRecord();
    UnlockFile(lock);
    IOResult();
  }
  // There but not ours to write: play on with an empty table.
  if (status != 0 && status != FileNotFound) HallFileKept = true;
}

HallSaveResult SaveHallOfFame(const std::function<void()>& putEntryIn) {
  HallSaveResult result;
  if (HallFileKept) {  // nothing of the file's may be touched: the entry is this run's alone
    putEntryIn();
    return result;
  }
  IOResult();
  DosLock lock;
  LockFile(lock, HallLockFile, HallFile, HallLockWaitMs);
  if (IOResult() != 0) result.lockMissed = FileFailureReason();
  const bool fresh = ReadTableAsItIsNow();
  putEntryIn();
  result.saved = fresh && SaveRecord();
  UnlockFile(lock);  // the page keeps the new table only now
  if (IOResult() != 0) result.saved = false;
  return result;
}

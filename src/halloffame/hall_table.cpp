// The Hall of Fame table in memory and its file: loading at start-up, saving after each entry.
#include "halloffame/hall_table.h"

#include <bit>
#include <cstring>

#include "platform/dos.h"

static_assert(std::endian::native == std::endian::little,
              "the table is the file's little-endian record, moved in one transfer");

const char HallFile[] = "TALMERO.HSC";

namespace {

// Written whole and then renamed over the table's file, so a failed save leaves the old file.
constexpr char HallTempFile[] = "TALMERO.HS$";

constexpr int16_t FileNotFound = 2;

// A file that is there but refuses to open for writing (read-only, no permission, no plain file)
// is left alone; a missing one may be made.
bool MayReplaceFile(const HallTable& table) {
  if (table.fileKept) return false;
  DosFile file;
  FileOpen(file, HallFile, FileAccess::ReadWrite);
  const int16_t status = IOResult();
  if (status != 0) return status == FileNotFound;
  FileClose(file);
  IOResult();
  return true;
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

// No second file can be made beside it: the record goes over the old one from its first byte,
// never cut first, so that the file holds the old record or the new one, not nothing.
bool SaveInPlace(const HallOfFameRecord& record) {
  DosFile file;
  FileOpen(file, HallFile, FileAccess::ReadWrite);
  if (IOResult() == FileNotFound) FileCreateNew(file, HallFile);
  if (IOResult() != 0) return false;
  return WriteRecordAndClose(record, file);
}

bool SaveRecord(const HallOfFameRecord& record) {
  IOResult();  // a stale status must not be taken for this save's
  FileErase(HallTempFile);  // left by a run that ended mid-save, or put there: never written through
  IOResult();
  DosFile temp;
  FileCreateNew(temp, HallTempFile);
  if (IOResult() != 0) return SaveInPlace(record);
  if (WriteRecordAndClose(record, temp)) {
    FileRename(HallTempFile, HallFile);
    if (IOResult() == 0) return true;
  }
  FileErase(HallTempFile);
  IOResult();
  return false;
}

}  // namespace

void LoadHallOfFame(HallTable& table) {
  std::memset(&table.HallOfFame, 0, sizeof table.HallOfFame);
  table.fileKept = false;
  IOResult();
  DosFile file;
  FileOpen(file, HallFile, FileAccess::ReadWrite);
  const int16_t status = IOResult();
  if (status == FileNotFound) {
    if (!table.watchOnly) SaveRecord(table.HallOfFame);
    return;
  }
  if (status != 0) {
    table.fileKept = true;  // there but not ours to write: play on with an empty table
    return;
  }
  FileRead(file, &table.HallOfFame, HallRecordSize);  // a short file fills the first part only
  FileClose(file);
  IOResult();
}

bool SaveHallOfFame(HallTable& table) {
  if (table.watchOnly) return true;
  return MayReplaceFile(table) && SaveRecord(table.HallOfFame);
}

// The Hall of Fame table in memory and its file: loading at start-up, saving after each entry.
#include "halloffame/hall_table.h"

#include <bit>
#include <cstring>

#include "platform/dos.h"

static_assert(std::endian::native == std::endian::little,
              "the table is the file's little-endian record, moved in one transfer");

const char HallFile[] = "TALMERO.HSC";
HallOfFameRecord HallOfFame;

namespace {

// Written whole and then renamed over the table's file, so a failed save leaves the old file.
constexpr char HallTempFile[] = "TALMERO.HS$";

constexpr int16_t FileNotFound = 2;

// Set when the file was there at start-up but could not be opened for reading and writing: its
// contents are not in the table, so no save of this run may replace it.
bool HallFileKept = false;

// A file that is there but refuses to open for writing (read-only, no permission, no plain file)
// is left alone; a missing one may be made.
bool MayReplaceFile() {
  if (HallFileKept) return false;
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

// No second file can be made beside it: the record goes over the old one from its first byte,
// never cut first, so that the file holds the old record or the new one, not nothing.
bool SaveInPlace() {
  DosFile file;
  FileOpen(file, HallFile, FileAccess::ReadWrite);
  if (IOResult() == FileNotFound) FileCreateNew(file, HallFile);
  if (IOResult() != 0) return false;
  return WriteRecordAndClose(file);
}

bool SaveRecord() {
  IOResult();  // a stale status must not be taken for this save's
  FileErase(HallTempFile);  // left by a run that ended mid-save, or put there: never written through
  IOResult();
  DosFile temp;
  FileCreateNew(temp, HallTempFile);
  if (IOResult() != 0) return SaveInPlace();
  if (WriteRecordAndClose(temp)) {
    FileRename(HallTempFile, HallFile);
    if (IOResult() == 0) return true;
  }
  FileErase(HallTempFile);
  IOResult();
  return false;
}

}  // namespace

void LoadHallOfFame() {
  std::memset(&HallOfFame, 0, sizeof HallOfFame);
  HallFileKept = false;
  IOResult();
  DosFile file;
  FileOpen(file, HallFile, FileAccess::ReadWrite);
  const int16_t status = IOResult();
  if (status == FileNotFound) {
    SaveRecord();
    return;
  }
  if (status != 0) {
    HallFileKept = true;  // there but not ours to write: play on with an empty table
    return;
  }
  FileRead(file, &HallOfFame, HallRecordSize);  // a short file fills the first part only
  FileClose(file);
  IOResult();
}

bool SaveHallOfFame() { return MayReplaceFile() && SaveRecord(); }

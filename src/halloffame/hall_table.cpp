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

// Set when the file was there at start-up but could not be opened for reading and writing: its
// contents are not in the table, so no save of this run may replace it.
bool HallFileKept = false;

bool FileIsMissing() {
  return !FileExists(HallFile);
}

// A file that is there but refuses to open for writing (read-only, no permission) is left alone.
bool MayReplaceFile() {
  if (HallFileKept) return false;
  if (FileIsMissing()) return true;
  DosFile file;
  FileOpen(file, HallFile, FileAccess::ReadWrite);
  if (IOResult() != 0) return false;
  FileClose(file);
  IOResult();
  return true;
}

// Writes the whole record to an open file and closes it; true when every step succeeded.
bool WriteRecordAndClose(DosFile& file, bool flush) {
  const uint32_t written = FileWrite(file, &HallOfFame, HallRecordSize);
  bool whole = IOResult() == 0 && written == HallRecordSize;
  if (whole && flush) {
    FileFlush(file);
    whole = IOResult() == 0;
  }
  FileClose(file);
  return IOResult() == 0 && whole;
}

bool SaveInPlace() {
  DosFile file;
  FileCreate(file, HallFile);
  if (IOResult() != 0) return false;
  return WriteRecordAndClose(file, false);
}

bool SaveRecord() {
  IOResult();  // a stale status must not be taken for this save's
  DosFile temp;
  FileCreate(temp, HallTempFile);
  if (IOResult() != 0) {
    return SaveInPlace();  // no room for a second file beside it: write it as it stands
  }
  if (WriteRecordAndClose(temp, true)) {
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
  if (IOResult() != 0) {
    if (FileIsMissing()) {
      SaveRecord();
    } else {
      HallFileKept = true;  // there but not ours to write: play on with an empty table
    }
    return;
  }
  FileRead(file, &HallOfFame, HallRecordSize);  // a short file fills the first part only
  FileClose(file);
  IOResult();
}

bool SaveHallOfFame() {
  return MayReplaceFile() && SaveRecord();
}

// The DOS services the game calls: timer vector, files, directory search, date and time, heap,
// program path, random numbers, text console and the end of the run.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// --- Interrupt vectors -------------------------------------------------------------------------
constexpr uint8_t TimerInterrupt = 0x08;
// A handler and the object it works on: the machine calls code(data).
struct InterruptHandler {
  void (*code)(void* data) = nullptr;
  void* data = nullptr;
  friend bool operator==(const InterruptHandler&, const InterruptHandler&) = default;
};
// Only the timer vector (08h) can be read and set. The machine's own timer handler counts the ticks
// (the time of day); a handler that replaces it chains to it with CallInterruptHandler.
InterruptHandler GetIntVec(uint8_t vector);
void SetIntVec(uint8_t vector, InterruptHandler handler);
// Invokes a handler the way the hardware invokes an interrupt handler.
void CallInterruptHandler(InterruptHandler handler);
// Holds the timer tick off around a main-line access (cli / sti). They nest.
void DisableInterrupts();
void EnableInterrupts();

// A one-byte flag that a timer handler raises and the main line polls and lowers. The machine
// lets a main line that waits for input sleep through the ticks; a tick that raises such a flag
// wakes it, so that its next poll sees the flag as a busy PC would.
class PollFlag {
 public:
  bool load() const { return value_.load(); }
  operator bool() const { return load(); }
  void store(bool raised);
  PollFlag& operator=(bool raised) {
    store(raised);
    return *this;
  }

 private:
  std::atomic<bool> value_{false};
};

// --- Files ------------------------------------------------------------------------------------
// Names are host paths relative to the game directory (the program's current directory); a name
// the game directory lacks is read from the installation where the installation's file counts.
// Every operation sets the status that IOResult returns (0 = success; 2 file not found, 5 access
// denied, 6 invalid handle, 101 disk full).
// Only regular files open: a name that is a directory, pipe, socket or device gives 5, at once.
enum class FileAccess { ReadOnly, ReadWrite };
struct DosFile {
  int handle = -1;
};
// Opens an existing file. A file whose host mode has no write bit counts as read-only (the DOS
// read-only attribute): opening it for ReadWrite fails with 5, for every user. No write goes
// through a symbolic link: a link opened for ReadWrite reads its file, and writes to it fail with 5.
void FileOpen(DosFile& file, std::string_view name, FileAccess access);
// Creates the file, or cuts an existing one to length 0, open for reading and writing. A symbolic
// link of that name gives 5.
void FileCreate(DosFile& file, std::string_view name);
// Create only when nothing of that name exists, not even a link (status 80 otherwise).
void FileCreateNew(DosFile& file, std::string_view name);
uint32_t FileRead(DosFile& file, void* buffer, uint32_t count);   // bytes read
uint32_t FileWrite(DosFile& file, const void* buffer, uint32_t count);  // bytes written
void FileFlush(DosFile& file);  // commits the file's data to the disk
void FileClose(DosFile& file);
int32_t FileSize(DosFile& file);
void FileRename(std::string_view from, std::string_view to);  // replaces an existing 'to'
void FileErase(std::string_view name);  // a symbolic link is erased itself
bool FileExists(std::string_view name);
// Status of the last file operation; reading it resets it to 0.
int16_t IOResult();
// A simulated full disk: after this many more bytes have been written, writes fail with status 101.
// Negative: no limit (the default).
void SetDiskSpaceLeft(int64_t bytes);
// The host's words for why the last failed file operation failed ("Permission denied"), for
// messages; empty when none failed in this run.
std::string FileFailureReason();
// Where a name of the game directory lies on the host, for messages.
std::string FileHostPath(std::string_view name);

// --- File sharing: temporary files, attributes, locks (file_lock.cpp) -------------------------
constexpr int16_t dosLockViolation = 33;
constexpr int16_t dosNetworkError = 59;  // a file the host brings from a server did not come
// Creates a new file of a name no file, link or anything else has (prefix and a unique part; DOS
// function 5Ah), open for reading and writing; name receives it.
void FileCreateTemp(DosFile& file, std::string_view prefix, std::string& name);
// Gives the open file the access of the file `like`: its permission bits and its group, and when
// the program runs with the right to, its owner too. Nothing to do when `like` is missing. Status 5
// when the host refuses it (the player is no member of like's group).
void FileCopyAccess(DosFile& file, std::string_view like);
// A lock that games of one game directory hold around a change of the file `guarded`: an
// advisory lock on the lock file `name` beside it (made when missing, with guarded's access), that
// the host releases when the process ends, however it ends. Waits up to waitMs for another game to
// give it back; status 33 when it did not, another status when the lock file cannot be had. The
// page holds a lock of the browser's instead and reads `guarded` afresh from its storage once held.
struct DosLock {
  int handle = -1;
  bool held = false;
  bool byHost = false;  // the page's: UnlockFile stores `guarded`, held or not
};
void LockFile(DosLock& lock, std::string_view name, std::string_view guarded, uint32_t waitMs);
// Gives the lock back. The page stores `guarded` first, also when the lock was not had: status 101
// when the browser's storage refuses it (its quota is full), with its words in FileFailureReason.
void UnlockFile(DosLock& lock);

// --- Directory search -------------------------------------------------------------------------
constexpr uint8_t faReadOnly = 0x01;
constexpr uint8_t faHidden = 0x02;
constexpr uint8_t faSysFile = 0x04;
constexpr uint8_t faVolumeID = 0x08;
constexpr uint8_t faDirectory = 0x10;
constexpr uint8_t faArchive = 0x20;
constexpr uint8_t faAnyFile = 0x3F;
constexpr int16_t dosNoMoreFiles = 18;

struct SearchState;  // the platform's own
struct SearchRec {
  uint8_t attr = 0;
  int32_t size = 0;
  std::string name;  // the entry's own name, no path
  std::shared_ptr<SearchState> state;
};
// mask is a directory (empty, or ending in the path separator) followed by a DOS wildcard mask
// such as "TAL*.LEX" or "*.*"; names match without regard to case. Entries come in name order;
// a symbolic link to a file is that file, and other links, pipes, sockets and devices are not
// listed, nor are entries on another file system than the drive's.
// Return the status: 0 for a match, 18 when there are no more (or the directory can't be searched).
int16_t FindFirst(std::string_view mask, uint8_t attr, SearchRec& rec);
int16_t FindNext(SearchRec& rec);

// --- Program path and drive -------------------------------------------------------------------
constexpr char PathSeparator = '/';
std::string ProgramPath();       // full path of the running program; empty when unknown
std::string ProgramDriveRoot();  // root of the program's drive, ending in PathSeparator

// --- Date and time ----------------------------------------------------------------------------
void GetDate(uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& dayOfWeek);
void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100);
struct DateTime {
  uint16_t year = 0, month = 0, day = 0, hour = 0, min = 0, sec = 0;
};
// DOS packed date-time: high word (year - 1980) * 512 + month * 32 + day, low word
// hour * 2048 + minute * 32 + second div 2. Years outside 1980..2107 are clamped.
uint32_t PackTime(const DateTime& dt);
void UnpackTime(uint32_t packed, DateTime& dt);

// --- Heap -------------------------------------------------------------------------------------
constexpr uint32_t MaxHeapBlock = 49152;
// An exhausted heap ends the run with exit code 203.
void* GetMem(uint32_t size);
void FreeMem(void* block, uint32_t size);

// --- Random numbers ---------------------------------------------------------------------------
// The same sequence for a seed on every host and compiler.
void Randomize();                 // seeds from the time of day, or from --seed
uint32_t Random(uint32_t range);  // uniform in 0 .. range - 1 (0 for range 0)
uint32_t RandomSeed();            // the seed as it stands now: the next numbers follow from it
void SeedRandom(uint32_t seed);

// --- Text console and the end of the run ------------------------------------------------------
void ClrScr();
void WriteLn(std::string_view line);
// A line on the standard error device, where the program says what went wrong beside the game.
void WriteErrorLine(std::string_view line);
// Ends the run: the timer vector is given back and the graphics closed first.
[[noreturn]] void Halt(int exitCode);

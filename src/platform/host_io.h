// The machine's own opens and reads of host files (broken off by a stop signal, never held by a
// pipe or a device), and the status the file services report.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Ends the run (or, outside a run, the program) when the host asked for a stop; a wait that a
// signal broke off calls it before it waits again.
void HaltOnStopSignal();

// open() of a host path (close-on-exec, mode 0666 less the umask for a new file), asked again while
// a signal breaks it off; -1 with errno otherwise.
int OpenHostFile(const std::string& path, int flags);

// One read() of an open file, asked again while a signal breaks it off: the bytes read, 0 at the
// end, -1 with errno on an error.
long ReadHostFile(int fd, void* buffer, size_t count);

// The platform's own files of the game directory (driver files, the font): at most limit bytes of
// a regular file, opened without ever waiting on a pipe or device. False for anything else.
bool ReadRegularFile(const std::string& path, size_t limit, std::string& contents);

// Creates a file of a new name, the prefix and six random letters and digits, open for reading and
// writing: exclusively, never an existing file, never through a link. The descriptor, with the
// file's path; -1 with errno when no name could be had.
int CreateUniqueFile(const std::string& prefix, std::string& path);

// Replaces the host file with bytes the safe way: a new file of its own unique name beside it,
// created exclusively, committed to the disk and renamed over it; a link of that name is replaced
// itself, never written through. False with the host's reason when it could not be done.
bool WriteHostFileSafely(const std::string& path, std::string_view bytes, std::string& reason);

// The outcome of a file service that lives outside files.cpp, for IOResult: a DOS status; the DOS
// status of a host errno, its words kept for messages; a DOS status with words of its own.
void SetFileStatus(int16_t status);
void SetFileError(int error, const std::string& name);
void SetFileFailure(int16_t status, const std::string& reason);

// An output file of the lexicon builder, replaced only by a whole new file, never written through
// a name that someone else may have put there.
#pragma once
#include <string>
#include <string_view>

// Replaces the output with the bytes the machine's safe way: a new file of its own unique name
// beside it, created exclusively (whatever else holds a name there is passed by, never followed
// or removed), flushed to the disk and renamed over it, so that the old file stays whole until
// then. An output that is a link to a file replaces that file, beside it; a dangling link is
// refused. A pipe, a terminal or another character device (a FIFO, /dev/stdout) is written
// straight; a directory, a socket or a block device is refused. False with a message naming the
// output and the reason in error; toStandardOutput tells that the bytes went to the standard
// output, which then holds nothing else.
bool WriteOutputFile(const std::string& path, std::string_view bytes, bool& toStandardOutput,
                     std::string& error);

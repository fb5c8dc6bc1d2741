// An output file of the lexicon builder, replaced only by a whole new file, never written through
// a name that someone else may have put there.
#pragma once
#include <string>
#include <string_view>

// How many names beside the output a temporary file may take: ".NAME.1.part" to ".NAME.100.part".
constexpr int TemporaryNames = 100;

// Writes the bytes into a new file of its own name beside the output, created exclusively (a
// link, pipe or directory of that name is passed by, never followed or removed), flushed to the
// disk; Replace then renames it over the output, so that the old file stays whole until then.
// An output that is a link to a file replaces that file, beside it; a dangling link is refused. A
// pipe, a terminal or another character device (a FIFO, /dev/stdout) is written straight; a
// directory, a socket or a block device is refused.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // a temporary file that was not renamed is removed

  // False with a message naming the output and the reason in error.
  bool Write(const std::string& path, std::string_view bytes, std::string& error);
  bool Replace(std::string& error);
  // The bytes went to the standard output, which then holds nothing else.
  bool WentToStandardOutput() const { return toStandardOutput_; }

 private:
  bool WriteStraight(bool toStandardOutput, std::string_view bytes, std::string& error);
  bool WriteTemporary(std::string_view bytes, std::string& error);
  bool Fail(const std::string& reason, std::string& error) const;

  std::string path_;       // as given
  std::string target_;     // the file that is replaced: the output, or the file its link names
  std::string temporary_;  // until it is renamed
  bool toStandardOutput_ = false;
};

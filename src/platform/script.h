// The input script of a headless run: read and parsed a line at a time as it is played, one
// command a line, and the polls each command takes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pc_keys.h"

struct ScriptCommand {
  enum class Kind {
    Key,
    CtrlBreak,
    MouseMove,
    MouseDown,
    MouseUp,
    Click,
    Type,
    Wait,
    Screenshot,
    Quit
  };
  Kind kind = Kind::Quit;
  int line = 0;         // the script line it comes from
  PcKey key{};          // Key
  int dx = 0, dy = 0;   // MouseMove
  uint16_t button = 0;  // MouseDown, MouseUp, Click: the button's bit
  uint32_t ticks = 0;   // Wait
  std::string text;     // Type: the characters in code page 437; Screenshot: the file
};

// The polls that carry a command out: one key each for Type, a press and a release for Click, one
// tick each for Wait (none for wait 0), one for every other.
uint64_t PollsOf(const ScriptCommand& command);

// Lines longer than this many bytes make a script bad.
constexpr size_t LongestScriptLine = 65536;

// Where a script's bytes come from: a text held in memory, or a file read as it is played.
class ScriptInput {
 public:
  virtual ~ScriptInput() = default;
  // Up to room bytes into buffer: how many came, 0 at the end, -1 when the rest cannot be read.
  virtual long Read(char* buffer, size_t room) = 0;
  // The message of a read that failed.
  virtual std::string CannotRead() const = 0;
};

std::unique_ptr<ScriptInput> ScriptTextInput(std::string text);
// The script file of --script, opened for reading (a pipe's open waits for its writer, and a stop
// signal ends that wait); nullptr with the message when it cannot be read.
std::unique_ptr<ScriptInput> OpenScriptFile(const std::string& path, std::string& error);

// The script a line at a time: what it holds of the script is one line and one buffer, whatever
// the script's length. A UTF-8 byte-order mark before the first line is skipped.
class ScriptReader {
 public:
  explicit ScriptReader(std::unique_ptr<ScriptInput> input);
  // The next command. False at the end of the script with error empty, or at a line that is bad
  // or cannot be read, with a message that names the line ("script line 7: unknown key 'Foo'";
  // what it quotes of the line is short and escaped); reading stops there.
  bool Next(ScriptCommand& command, std::string& error);

 private:
  bool NextLine(std::string& error);
  bool Fill();

  std::unique_ptr<ScriptInput> input_;
  std::string buffer_;  // read and not yet taken: from start_ on
  size_t start_ = 0;
  std::string line_;  // the line being read, without its LF
  int lineNumber_ = 0;
  bool ended_ = false;   // the input gave its last byte
  bool failed_ = false;  // and then failed
  bool lastLineRead_ = false;
};

// Reads the whole script through, line by line, keeping nothing of it: false with the message of
// its first bad line.
bool CheckScript(ScriptReader& reader, std::string& error);

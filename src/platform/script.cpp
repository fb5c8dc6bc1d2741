// The headless script read as it is played: its lines taken one at a time from a text or a file,
// each parsed into its command.
#include "platform/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "rules/cp437.h"
#include "platform/ascii_case.h"
#include "platform/host_io.h"
#include "rules/quoted_text.h"

namespace {

// Mouse buttons by name, and their bit in the driver's button state.
struct ButtonName {
  std::string_view name;
  uint16_t bit;
};
constexpr ButtonName ButtonNames[] = {{"left", 1}, {"right", 2}, {"middle", 4}};

// Codes 256 to 511 stand for the 256 possible second bytes of an extended key, so 511 is 256 +
// 255, and anything larger would not fit the byte that ParseKeyCode casts to.
constexpr int LargestKeyCode = 511;
constexpr int FirstExtendedKeyCode = 256;

std::string CannotReadScript(const std::string& path) { return "--script: cannot read " + Quoted(path); }

// A CR is not a blank here: NextWord would keep one inside a word, so line ends have to be
// stripped before words are taken.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimmedEnd(std::string_view text) {
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string_view TrimmedStart(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// Takes the next blank-separated word off the front of text.
std::string_view NextWord(std::string_view& text) {
  // The blanks before the word are dropped but the one after it stays at the front of text;
  // ParseType counts on that. With no word left the result is empty, which callers report as
  // something missing.
  text = TrimmedStart(text);
  size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view word) {
  Number value{};
  // std::from_chars takes a minus sign for signed types but no plus, so a leading plus is dropped
  // here and "+5" reads as 5.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word has to be the number: "12x" stops before the x and is refused, as is a value
  // too large for Number.
  if (word.empty() || problem != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// One line's command.
class ScriptParser {
 public:
  ScriptParser(ScriptCommand& command, std::string& error) : command_(command), error_(error) {}

  // False with the message for a bad line; true for a command, and for a blank line or a comment
  // with empty set.
  bool ParseLine(int line, std::string_view text, bool& empty) {
    line_ = line;
    empty = false;
    // One CR goes here and no blanks, because blanks at the end of a "type" line are keys to be
    // played.
    if (text.ends_with('\r')) text.remove_suffix(1);
    text = TrimmedStart(text);
    if (TrimmedEnd(text).empty() || text.front() == '#') {
      empty = true;
      return true;
    }
    std::string_view rest = text;
    std::string_view command = NextWord(rest);
    // Handled before the trimming below, so that "type a " still yields the letter and the blank.
    if (EqualIgnoringCase(command, "type")) return ParseType(rest);
    // Both ends are trimmed for the other commands; ParseScreenshot relies on it, since it takes
    // the rest as it stands.
    rest = TrimmedStart(TrimmedEnd(rest));
    if (EqualIgnoringCase(command, "key")) return ParseKey(rest);
    if (EqualIgnoringCase(command, "mouse")) return ParseMouse(rest);
    if (EqualIgnoringCase(command, "click")) return ParseClick(rest);
    if (EqualIgnoringCase(command, "wait")) return ParseWait(rest);
    if (EqualIgnoringCase(command, "screenshot")) return ParseScreenshot(rest);
    if (EqualIgnoringCase(command, "quit")) return ParseQuit(rest);
    return Fail("unknown command " + Quoted(command));
  }

 private:
  // Returns false in every case, so a parser can report and give up in one return statement.
  bool Fail(const std::string& what) {
    error_ = "script line " + std::to_string(line_) + ": " + what;
    return false;
  }

  bool BadNumber(std::string_view word) {
    return Fail(word.empty() ? std::string("missing number") : "bad number " + Quoted(word));
  }

  ScriptCommand& Set(ScriptCommand::Kind kind) {
    // Starts from a fresh command, so no field of an earlier line survives in the reused object.
    // The parsers call this only after their checks have passed; a bad line therefore leaves the
    // caller's command as it was.
    command_ = ScriptCommand{};
    command_.kind = kind;
    command_.line = line_;
    return command_;
  }

  bool Finished(std::string_view rest) {
    rest = TrimmedStart(rest);
    // True when nothing is left; otherwise the message is already set and the caller just returns
    // false.
    return rest.empty() || Fail("unexpected " + Quoted(rest));
  }

  bool SetKey(PcKey key) {
    Set(ScriptCommand::Kind::Key).key = key;
    return true;
  }

  // After "type" and one blank, every character of the line is one key, blanks included.
  bool ParseType(std::string_view text) {
    // Only the one separating blank goes: "type", two blanks and "a" gives two keys, a blank and
    // the a.
    if (!text.empty()) text.remove_prefix(1);
    bool ok = true;
    std::string characters = Utf8ToCp437(text, &ok);
    if (!ok) return Fail("text with characters outside code page 437");
    Set(ScriptCommand::Kind::Type).text = std::move(characters);
    return true;
  }

  bool ParseKey(std::string_view rest) {
    std::string_view name = NextWord(rest);
    if (name.empty()) return Fail("key without a name");
    // "code" is taken before the check for leftover words, because its number is still in rest.
    if (EqualIgnoringCase(name, "code")) return ParseKeyCode(rest);
    if (!Finished(rest)) return false;
    if (EqualIgnoringCase(name, "Ctrl+Break")) {
      Set(ScriptCommand::Kind::CtrlBreak);
      return true;
    }
    // Key names come first; only a name that is not known is tried as a single character.
    if (std::optional<PcKey> key = PcKeyByName(name)) return SetKey(*key);
    bool ok = true;
    std::string character = Utf8ToCp437(name, &ok);
    // The size is counted after the conversion, so a character of several UTF-8 bytes passes as
    // one code page byte. The cast keeps codes above 127 from turning negative where char is
    // signed.
    if (ok && character.size() == 1) return SetKey(TypedKey(static_cast<uint8_t>(character[0])));
    return Fail("unknown key " + Quoted(name));
  }

  bool ParseKeyCode(std::string_view rest) {
    std::string_view word = NextWord(rest);
    std::optional<int> code = ParseNumber<int>(word);
    if (!code || *code < 1 || *code > LargestKeyCode) {
      return Fail("bad key code " + Quoted(word) + " (1 to 511)");
    }
    if (!Finished(rest)) return false;
    if (*code < FirstExtendedKeyCode) return SetKey(TypedKey(static_cast<uint8_t>(*code)));
    // An extended key has 0 as its first value and the code less 256 as its second: "key code 315"
    // gives {0, 59}.
    return SetKey({0, static_cast<uint8_t>(*code - FirstExtendedKeyCode)});
  }

  // Takes the button's name off rest, so the caller can check what follows it. On nullopt the
  // message is already set.
  std::optional<uint16_t> Button(std::string_view& rest) {
    std::string_view name = NextWord(rest);
    for (const ButtonName& button : ButtonNames) {
      if (EqualIgnoringCase(name, button.name)) return button.bit;
    }
    Fail("unknown button " + Quoted(name) + " (left, right or middle)");
    return std::nullopt;
  }

  bool ParseMouse(std::string_view rest) {
    std::string_view action = NextWord(rest);
    if (EqualIgnoringCase(action, "move")) {
      // Both words are taken before either is judged; with "mouse move 5" the second is empty and
      // BadNumber reports a missing number.
      std::string_view x = NextWord(rest), y = NextWord(rest);
      std::optional<int> dx = ParseNumber<int>(x), dy = ParseNumber<int>(y);
      if (!dx) return BadNumber(x);
      if (!dy) return BadNumber(y);
      if (!Finished(rest)) return false;
      ScriptCommand& move = Set(ScriptCommand::Kind::MouseMove);
      move.dx = *dx;
      move.dy = *dy;
      return true;
    }
    bool down = EqualIgnoringCase(action, "down");
    if (!down && !EqualIgnoringCase(action, "up")) {
      return Fail("unknown mouse action " + Quoted(action) + " (move, down or up)");
    }
    std::optional<uint16_t> bit = Button(rest);
    // The order matters: after an unknown button Finished is not called, so it cannot overwrite
    // that message.
    if (!bit || !Finished(rest)) return false;
    Set(down ? ScriptCommand::Kind::MouseDown : ScriptCommand::Kind::MouseUp).button = *bit;
    return true;
  }

  bool ParseClick(std::string_view rest) {
    std::optional<uint16_t> bit = Button(rest);
    if (!bit || !Finished(rest)) return false;
    Set(ScriptCommand::Kind::Click).button = *bit;
    return true;
  }

  bool ParseWait(std::string_view rest) {
    std::string_view word = NextWord(rest);
    std::optional<uint32_t> ticks = word.starts_with('-') ? std::nullopt : ParseNumber<uint32_t>(word);
    if (!ticks) return BadNumber(word);
    if (!Finished(rest)) return false;
    Set(ScriptCommand::Kind::Wait).ticks = *ticks;
    return true;
  }

  bool ParseScreenshot(std::string_view rest) {
    if (rest.empty()) return Fail("screenshot without a file name");
    // The whole rest of the line is the file name, so blanks inside it need no quoting.
    Set(ScriptCommand::Kind::Screenshot).text = std::string(rest);
    return true;
  }

  bool ParseQuit(std::string_view rest) {
    if (!Finished(rest)) return false;
    Set(ScriptCommand::Kind::Quit);
    return true;
  }

  ScriptCommand& command_;
  std::string& error_;
  int line_ = 0;
};

std::string LineTooLong(int line) {
  return "script line " + std::to_string(line) + ": longer than " + std::to_string(LongestScriptLine) +
         " bytes";
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t ReadPiece = 65536;

class TextInput : public ScriptInput {
 public:
  explicit TextInput(std::string text) : text_(std::move(text)) {}
  long Read(char* buffer, size_t room) override {
    // at_ never passes the end of the text, so the subtraction cannot wrap; once all is handed out
    // the count is 0, which Fill takes for the end.
    const size_t count = std::min(room, text_.size() - at_);
    text_.copy(buffer, count, at_);
    at_ += count;
    return static_cast<long>(count);
  }
  std::string CannotRead() const override { return "the script cannot be read"; }

 private:
  std::string text_;
  size_t at_ = 0;
};

// A read that waits on a pipe is broken off by a stop signal, which ends the run.
class FileInput : public ScriptInput {
 public:
  FileInput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~FileInput() override { ::close(fd_); }
  // The object owns the descriptor and closes it once; a copy would close it a second time.
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;
  long Read(char* buffer, size_t room) override { return ReadHostFile(fd_, buffer, room); }
  std::string CannotRead() const override { return CannotReadScript(path_); }

 private:
  int fd_;
  std::string path_;
};

}  // namespace

uint64_t PollsOf(const ScriptCommand& command) {
  switch (command.kind) {
    case ScriptCommand::Kind::Type:
      // The text is already in the code page, one byte a character, so "type abc" counts 3.
      return command.text.size();
    case ScriptCommand::Kind::Click:
      return 2;
    case ScriptCommand::Kind::Wait:
      return command.ticks;
    default:
      return 1;
  }
}

std::unique_ptr<ScriptInput> ScriptTextInput(std::string text) {
  return std::make_unique<TextInput>(std::move(text));
}

std::unique_ptr<ScriptInput> OpenScriptFile(const std::string& path, std::string& error) {
  int fd = OpenHostFile(path, O_RDONLY);
  struct stat info {};
  // A directory can be opened for reading though its bytes cannot be read, so it is refused here
  // with the same message as a file that does not open. Pipes and devices pass.
  if (fd >= 0 && (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) {
    error = CannotReadScript(path);
    return nullptr;
  }
  return std::make_unique<FileInput>(fd, path);
}

ScriptReader::ScriptReader(std::unique_ptr<ScriptInput> input) : input_(std::move(input)) {}

// More bytes into the buffer; false when the input has no more (its end, or a failed read).
bool ScriptReader::Fill() {
  if (ended_) return false;
  // Drops the bytes already taken. NextLine calls this only when it has used up the buffer, so the
  // buffer does not grow with the length of the script.
  buffer_.erase(0, start_);
  start_ = 0;
  const size_t had = buffer_.size();
  buffer_.resize(had + ReadPiece);
  const long got = input_->Read(buffer_.data() + had, ReadPiece);
  // A failed read gives a negative count, taken as 0 here so that the buffer shrinks back to what
  // it held.
  buffer_.resize(had + static_cast<size_t>(std::max(got, 0L)));
  if (got > 0) return true;
  ended_ = true;
  // End and failure both return false; this flag lets NextLine tell a last line from an error.
  failed_ = got < 0;
  return false;
}

// The next line into line_, without its LF; a line too long is refused before it is all read.
bool ScriptReader::NextLine(std::string& error) {
  line_.clear();
  ++lineNumber_;
  // Room for a CR before the LF, and on the first line for a byte-order mark.
  const size_t room = LongestScriptLine + 1 + (lineNumber_ == 1 ? ByteOrderMark.size() : 0);
  for (;;) {
    const size_t end = buffer_.find('\n', start_);
    const size_t take = (end == std::string::npos ? buffer_.size() : end) - start_;
    // A line may span several reads, so its pieces are gathered in line_ while the buffer is
    // refilled.
    line_.append(buffer_, start_, take);
    start_ += take;
    // Checked before more is read, so input without any LF is refused after a bounded amount
    // instead of filling memory.
    if (line_.size() > room) {
      error = LineTooLong(lineNumber_);
      return false;
    }
    if (end != std::string::npos) {
      ++start_;
      break;
    }
    if (!Fill()) {
      if (failed_) {
        error = input_->CannotRead();
        return false;
      }
      lastLineRead_ = true;  // the text after the last LF, maybe empty, is the last line
      break;
    }
  }
  if (lineNumber_ == 1 && line_.starts_with(ByteOrderMark)) line_.erase(0, ByteOrderMark.size());
  // The exact limit, now that the mark is gone: the check in the loop lets through a few bytes too
  // many when there is no CR or mark. The CR is left out of the count but stays in line_, and
  // ParseLine removes it.
  size_t length = line_.size();
  if (length > 0 && line_.back() == '\r') --length;  // a line's end may be CR LF
  if (length > LongestScriptLine) {
    error = LineTooLong(lineNumber_);
    return false;
  }
  return true;
}

bool ScriptReader::Next(ScriptCommand& command, std::string& error) {
  // False with an empty error means the script has ended, false with a message means a bad line or
  // a failed read. A further call clears the message and returns false again, so the caller must
  // look at error at the first false.
  error.clear();
  ScriptParser parser(command, error);
  bool empty = true;
  // Blank lines and comments are passed over here. A command on the last line is still returned as
  // true; the call after it finds lastLineRead_ set and ends.
  while (empty && !lastLineRead_) {
    if (!NextLine(error) || !parser.ParseLine(lineNumber_, line_, empty)) {
      lastLineRead_ = true;  // reading stops at a bad line
      return false;
    }
  }
  return !empty;
}

bool CheckScript(ScriptReader& reader, std::string& error) {
  ScriptCommand command;
  // Parses every command up to the end or the first error and plays none. The reader is used up by
  // it and gives no more commands afterwards.
  while (reader.Next(command, error)) {
  }
  return error.empty();
}

// The headless script's parser: one command a line, `type` and `click` spread over several steps.
#include "platform/ascii_case.h"
#include "platform/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <optional>

#include "rules/cp437.h"
#include "platform/host_io.h"
#include "rules/quoted_text.h"

namespace {

// Mouse buttons by name, and their bit in the driver's button state.
struct ButtonName {
  std::string_view name;
  uint16_t bit;
};
constexpr ButtonName ButtonNames[] = {{"left", 1}, {"right", 2}, {"middle", 4}};

constexpr int LargestKeyCode = 511;
constexpr int FirstExtendedKeyCode = 256;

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
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || problem != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

class ScriptParser {
 public:
  ScriptParser(std::vector<ScriptStep>& steps, std::string& error) : steps_(steps), error_(error) {}

  bool ParseLine(int line, std::string_view text) {
    line_ = line;
    if (text.ends_with('\r')) text.remove_suffix(1);
    text = TrimmedStart(text);
    if (TrimmedEnd(text).empty() || text.front() == '#') return true;
    std::string_view rest = text;
    std::string_view command = NextWord(rest);
    if (EqualIgnoringCase(command, "type")) return ParseType(rest);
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
  bool Fail(const std::string& what) {
    error_ = "script line " + std::to_string(line_) + ": " + what;
    return false;
  }

  bool BadNumber(std::string_view word) {
    return Fail(word.empty() ? std::string("missing number") : "bad number " + Quoted(word));
  }

  ScriptStep& Add(ScriptStep::Kind kind) {
    ScriptStep& step = steps_.emplace_back();
    step.kind = kind;
    step.line = line_;
    return step;
  }

  bool Finished(std::string_view rest) {
    rest = TrimmedStart(rest);
    return rest.empty() || Fail("unexpected " + Quoted(rest));
  }

  void AddKey(PcKey key) { Add(ScriptStep::Kind::Key).key = key; }

  // After "type" and one blank, every character of the line is one key, blanks included.
  bool ParseType(std::string_view text) {
    if (!text.empty()) text.remove_prefix(1);
    bool ok = true;
    std::string characters = Utf8ToCp437(text, &ok);
    if (!ok) return Fail("text with characters outside code page 437");
    for (char c : characters) AddKey(TypedKey(static_cast<uint8_t>(c)));
    return true;
  }

  bool ParseKey(std::string_view rest) {
    std::string_view name = NextWord(rest);
    if (name.empty()) return Fail("key without a name");
    if (EqualIgnoringCase(name, "code")) return ParseKeyCode(rest);
    if (!Finished(rest)) return false;
    if (EqualIgnoringCase(name, "Ctrl+Break")) {
      Add(ScriptStep::Kind::CtrlBreak);
      return true;
    }
    if (std::optional<PcKey> key = PcKeyByName(name)) {
      AddKey(*key);
      return true;
    }
    bool ok = true;
    std::string character = Utf8ToCp437(name, &ok);
    if (ok && character.size() == 1) {
      AddKey(TypedKey(static_cast<uint8_t>(character[0])));
      return true;
    }
    return Fail("unknown key " + Quoted(name));
  }

  bool ParseKeyCode(std::string_view rest) {
    std::string_view word = NextWord(rest);
    std::optional<int> code = ParseNumber<int>(word);
    if (!code || *code < 1 || *code > LargestKeyCode) {
      return Fail("bad key code " + Quoted(word) + " (1 to 511)");
    }
    if (!Finished(rest)) return false;
    if (*code < FirstExtendedKeyCode) {
      AddKey(TypedKey(static_cast<uint8_t>(*code)));
    } else {
      AddKey({0, static_cast<uint8_t>(*code - FirstExtendedKeyCode)});
    }
    return true;
  }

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
      std::string_view x = NextWord(rest), y = NextWord(rest);
      std::optional<int> dx = ParseNumber<int>(x), dy = ParseNumber<int>(y);
      if (!dx) return BadNumber(x);
      if (!dy) return BadNumber(y);
      if (!Finished(rest)) return false;
      ScriptStep& step = Add(ScriptStep::Kind::MouseMove);
      step.dx = *dx;
      step.dy = *dy;
      return true;
    }
    bool down = EqualIgnoringCase(action, "down");
    if (!down && !EqualIgnoringCase(action, "up")) {
      return Fail("unknown mouse action " + Quoted(action) + " (move, down or up)");
    }
    std::optional<uint16_t> bit = Button(rest);
    if (!bit || !Finished(rest)) return false;
    Add(down ? ScriptStep::Kind::MouseDown : ScriptStep::Kind::MouseUp).button = *bit;
    return true;
  }

  bool ParseClick(std::string_view rest) {
    std::optional<uint16_t> bit = Button(rest);
    if (!bit || !Finished(rest)) return false;
    Add(ScriptStep::Kind::MouseDown).button = *bit;
    Add(ScriptStep::Kind::MouseUp).button = *bit;
    return true;
  }

  bool ParseWait(std::string_view rest) {
    std::string_view word = NextWord(rest);
    std::optional<uint32_t> ticks = word.starts_with('-') ? std::nullopt : ParseNumber<uint32_t>(word);
    if (!ticks) return BadNumber(word);
    if (!Finished(rest)) return false;
    Add(ScriptStep::Kind::Wait).ticks = *ticks;
    return true;
  }

  bool ParseScreenshot(std::string_view rest) {
    if (rest.empty()) return Fail("screenshot without a file name");
    Add(ScriptStep::Kind::Screenshot).file = std::string(rest);
    return true;
  }

  bool ParseQuit(std::string_view rest) {
    if (!Finished(rest)) return false;
    Add(ScriptStep::Kind::Quit);
    return true;
  }

  std::vector<ScriptStep>& steps_;
  std::string& error_;
  int line_ = 0;
};

std::string LineTooLong(int line) {
  return "script line " + std::to_string(line) + ": longer than " + std::to_string(LongestScriptLine) +
         " bytes";
}

}  // namespace

bool ParseScript(std::string_view text, std::vector<ScriptStep>& steps, std::string& error) {
  steps.clear();
  ScriptParser parser(steps, error);
  int line = 0;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    size_t length = end - start;
    if (length > 0 && text[end - 1] == '\r') --length;  // a line's end may be CR LF
    if (length > LongestScriptLine) {
      error = LineTooLong(line + 1);
      return false;
    }
    if (!parser.ParseLine(++line, text.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

// Read in pieces, so that a line too long is refused before it is all in memory. The file may be
// a pipe; a stop asked for while the read waits ends the program.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  error = "--script: cannot read " + Quoted(path);
  int fd = OpenHostFile(path, O_RDONLY);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
  int line = 1;
  size_t lineLength = 0;
  char buffer[65536];
  while (ok) {
    long got = ReadHostFile(fd, buffer, sizeof buffer);
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    for (long i = 0; i < got; ++i) {
      if (buffer[i] != '\n') {
        ++lineLength;
      } else {
        ++line;
        lineLength = 0;
      }
    }
    if (lineLength > LongestScriptLine + 1) {  // the parser looks at a line with room for its CR
      ok = false;
      error = LineTooLong(line);
    }
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  if (ok) error.clear();
  return ok;
}

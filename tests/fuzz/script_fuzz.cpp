// Fuzzes the headless script's reader: any text is read or refused with a message naming a line
// of it, the same whole as line by line and as a pipe gives it in pieces, and every command
// points back to the line it came from.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/script.h"

namespace {

bool SameCommands(const std::vector<ScriptCommand>& a, const std::vector<ScriptCommand>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const ScriptCommand &x = a[i], &y = b[i];
    if (x.kind != y.kind || x.line != y.line || x.key.character != y.key.character ||
        x.key.scanCode != y.key.scanCode || x.dx != y.dx || x.dy != y.dy || x.button != y.button ||
        x.ticks != y.ticks || x.text != y.text) {
      return false;
    }
  }
  return true;
}

// The bytes of a text in pieces of one size, as a pipe may give them.
class Pieces : public ScriptInput {
 public:
  Pieces(std::string_view text, std::size_t piece) : text_(text), piece_(piece) {}
  long Read(char* buffer, std::size_t room) override {
    const std::size_t count = std::min({room, piece_, text_.size()});
    std::memcpy(buffer, text_.data(), count);
    text_.remove_prefix(count);
    return static_cast<long>(count);
  }
  std::string CannotRead() const override { return "cannot read"; }

 private:
  std::string_view text_;
  std::size_t piece_;
};

// Every command; error holds the first bad line's message, or is empty.
std::vector<ScriptCommand> Read(std::unique_ptr<ScriptInput> input, std::string& error) {
  ScriptReader reader(std::move(input));
  std::vector<ScriptCommand> commands;
  for (ScriptCommand command; reader.Next(command, error);) commands.push_back(command);
  return commands;
}

std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The line number an error message names: "script line N: ...".
int NamedLine(const std::string& error) {
  constexpr std::string_view Opening = "script line ";
  if (error.compare(0, Opening.size(), Opening) != 0) return 0;
  int line = 0;
  for (std::size_t i = Opening.size(); i < error.size() && error[i] >= '0' && error[i] <= '9'; ++i)
    line = line * 10 + (error[i] - '0');
  return line;
}

// The commands of the text read one line at a time, renumbered as in the whole; the first failing
// line's number, or 0. A later line is read as the second of its own script, after a blank one,
// since a byte-order mark is skipped before the first line only.
int ReadByLines(std::string_view text, std::vector<ScriptCommand>& commands) {
  const std::vector<std::string_view> lines = LinesOf(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string error;
    const std::vector<ScriptCommand> some =
        Read(ScriptTextInput((i > 0 ? "\n" : "") + std::string(lines[i])), error);
    if (!error.empty()) return static_cast<int>(i + 1);
    for (ScriptCommand command : some) {
      Require(command.line == (i > 0 ? 2 : 1), "a line's command comes from its line");
      command.line = static_cast<int>(i + 1);
      commands.push_back(command);
    }
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t piece = 1 + size % 16;  // the size of the pipe's pieces
  std::string error;
  const std::vector<ScriptCommand> commands = Read(ScriptTextInput(std::string(text)), error);
  std::string pipedError;
  const std::vector<ScriptCommand> piped = Read(std::make_unique<Pieces>(text, piece), pipedError);
  Require(SameCommands(commands, piped) && error == pipedError,
          "a pipe's pieces read as the whole");
  const int lineCount = static_cast<int>(LinesOf(text).size());
  std::vector<ScriptCommand> byLines;
  const int failedLine = ReadByLines(text, byLines);
  if (error.empty()) {
    Require(failedLine == 0, "a script that reads whole reads line by line");
    Require(SameCommands(commands, byLines),
            "each line's command is the same alone as in the whole");
    int previous = 1;
    for (const ScriptCommand& command : commands) {
      Require(command.line >= previous && command.line <= lineCount,
              "commands keep their lines' order");
      Require(command.kind != ScriptCommand::Kind::Screenshot || !command.text.empty(),
              "a screenshot names its file");
      previous = command.line;
    }
  } else {
    Require(NamedLine(error) == failedLine && failedLine >= 1 && failedLine <= lineCount,
            "a refused script is refused at its first bad line, and the message names it");
    Require(IsSafeMessage(error), "the message quotes the line short and escaped");
  }
  return 0;
}

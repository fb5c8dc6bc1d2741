// Fuzzes the headless script's parser: any text parses or is refused with a message naming a line
// of it, the same whole as line by line, and every step points back to the line it came from.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/script.h"

namespace {

bool SameSteps(const std::vector<ScriptStep>& a, const std::vector<ScriptStep>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const ScriptStep &x = a[i], &y = b[i];
    if (x.kind != y.kind || x.line != y.line || x.key.character != y.key.character ||
        x.key.scanCode != y.key.scanCode || x.dx != y.dx || x.dy != y.dy || x.button != y.button ||
        x.ticks != y.ticks || x.file != y.file) {
      return false;
    }
  }
  return true;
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

// The steps of the text parsed one line at a time, renumbered as in the whole; the first failing
// line's number, or 0.
int ParseByLines(std::string_view text, std::vector<ScriptStep>& steps) {
  const std::vector<std::string_view> lines = LinesOf(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<ScriptStep> some;
    std::string error;
    if (!ParseScript(lines[i], some, error)) return static_cast<int>(i + 1);
    for (ScriptStep& step : some) {
      Require(step.line == 1, "a one-line script's steps come from its line 1");
      step.line = static_cast<int>(i + 1);
      steps.push_back(step);
    }
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptStep> steps;
  std::string error;
  const bool parsed = ParseScript(text, steps, error);
  const int lineCount = static_cast<int>(LinesOf(text).size());
  std::vector<ScriptStep> byLines;
  const int failedLine = ParseByLines(text, byLines);
  if (parsed) {
    Require(failedLine == 0, "a script that parses whole parses line by line");
    Require(SameSteps(steps, byLines), "each line's steps are the same alone as in the whole");
    int previous = 1;
    for (const ScriptStep& step : steps) {
      Require(step.line >= previous && step.line <= lineCount, "steps keep their lines' order");
      Require(step.kind != ScriptStep::Kind::Screenshot || !step.file.empty(),
              "a screenshot names its file");
      previous = step.line;
    }
  } else {
    Require(NamedLine(error) == failedLine && failedLine >= 1 && failedLine <= lineCount,
            "a refused script is refused at its first bad line, and the message names it");
    Require(IsSafeMessage(error), "the message quotes the line short and escaped");
  }
  return 0;
}

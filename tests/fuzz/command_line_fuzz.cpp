// Fuzzes the command line: any arguments give a run, a printed --help or --version, or a refusal
// with a message, and the options of a run are within their ranges.
//
// Input: the arguments, separated by NUL bytes. Arguments with a '/' are skipped so that a script
// is only ever read from the scratch directory, which holds a good and a bad one.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/machine.h"
#include "platform/script.h"

namespace {

constexpr int Run = 0, Printed = 1, Bad = 2;
constexpr std::size_t MostArguments = 24;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchDirectory(argc, argv);
  WriteWholeFile("good", "key Enter\nwait 5\ntype Hi\nclick left\nquit\n");
  WriteWholeFile("bad", "key Enter\nfly away\n");
  std::filesystem::create_directory("folder");
  QuietenTextScreen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments = {"talmero"};
  for (std::size_t start = 0; start < input.size() && arguments.size() <= MostArguments;) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    arguments.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    if (argument.find('/') != std::string::npos) return 0;
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  MachineOptions options;
  std::string message;
  const int result =
      ParseCommandLine(static_cast<int>(arguments.size()), argv.data(), options, message);
  Require(result == Run || result == Printed || result == Bad, "the result is run, printed or bad");
  Require((result == Bad) == !message.empty(), "a refusal, and only a refusal, says why");
  Require(IsSafeMessage(message), "the message quotes the arguments short and escaped");
  if (result != Run) return 0;
  Require(options.scale >= 0 && options.scale <= 64, "--scale stays within 1 to 64");
  Require(options.scriptPath.empty() || options.headless, "--script comes with --headless");
  Require(!options.headless || !options.scriptPath.empty() || !options.replayPath.empty(),
          "--headless comes with --script or --replay");
  Require(!options.daily || (!options.seed && options.replayPath.empty()),
          "the day deals its board: --daily comes with neither --seed nor --replay");
  if (options.clock) {
    const DateTime& clock = *options.clock;
    Require(clock.year >= 1980 && clock.year <= 2099 && clock.month >= 1 && clock.month <= 12 &&
                clock.day >= 1 && clock.day <= 31 && clock.hour < 24 && clock.min < 60 &&
                clock.sec < 60,
            "--clock is a date and time DOS can keep");
  }
  if (options.headless && options.scriptText.empty()) {
    std::string error;
    std::unique_ptr<ScriptInput> file = OpenScriptFile(options.scriptPath, error);
    Require(file != nullptr, "a headless run's script can be read");
    ScriptReader reader(std::move(file));
    Require(CheckScript(reader, error), "a headless run's script parses");
  }
  return 0;
}

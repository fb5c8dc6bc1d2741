// The machine's command line: every option with its validation, --help and --version, and the
// script file of a headless run checked before anything starts.
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/machine.h"
#include "rules/quoted_text.h"
#include "platform/script.h"
#include "platform/server_url.h"
#include "rules/calendar.h"

namespace {

// Turns the arguments of main into a filled MachineOptions, or into a message that says why it
// cannot. ParseCommandLine hands them to a CommandLine, whose Parse takes one option at a time
// from left to right and stops at the first result other than Run. Each option is checked by
// itself as it is met, and Finish then judges the combinations. The four codes here travel up
// unchanged to the caller, with the message set for Bad and PrintFailed. Options are stored as
// they pass, so after a failure the earlier ones are already in place.
constexpr int Run = 0;
constexpr int Printed = 1;
constexpr int Bad = 2;
constexpr int PrintFailed = 3;

constexpr char VersionLine[] = "talmero 1.0";

// One row of the table that Display searches. The names also stand in Usage and in Display's error
// text, so a new adapter has to be added in all three places.
struct DisplayName {
  std::string_view name;
  Adapter adapter;
};
constexpr DisplayName DisplayNames[] = {
    {"vga", Adapter::Vga},   {"svga", Adapter::Svga}, {"mcga", Adapter::Mcga},
    {"vga4", Adapter::Vga4}, {"ega", Adapter::Ega},   {"none", Adapter::None},
};

// Plain text that nothing checks against the parser: a new option, default or limit has to be
// written here by hand as well as in Option and TakesValue.
constexpr char Usage[] =
    "usage: talmero [options]\n"
    "\n"
    "  --display=vga|svga|mcga|vga4|ega|none\n"
    "                      the graphics adapter (default vga: 640 x 480, 16 colours;\n"
    "                      svga: 800 x 600; mcga: 2 colours; vga4: 4 colours;\n"
    "                      ega: 640 x 350; none: no adapter)\n"
    "  --no-mouse          no mouse driver: play with the keyboard\n"
    "  --mute              the speaker stays silent\n"
    "  --scale=N           window pixels per screen pixel (default, and at most: the largest\n"
    "                      that fits the desktop)\n"
    "  --fullscreen        start full-screen (Alt+Enter toggles)\n"
    "  --seed=N            seed the random generator with N (0 to 4294967295)\n"
    "  --clock=YYYY-MM-DDTHH:MM:SS\n"
    "                      the machine's date and time at the start\n"
    "  --drive=DIR         the directory that is the root of the program's drive\n"
    "  --headless          no window and no sound; virtual time; input from --script\n"
    "  --script=FILE       the input script of a headless run\n"
    "  --speaker-log=FILE  write every change of the speaker to FILE\n"
    "  --game-dir=DIR      the game directory: word lists, driver files and the Hall of Fame\n"
    "                      (default: the current directory when it holds a TAL*.LEX file,\n"
    "                      else $XDG_DATA_HOME/talmero)\n"
    "  --show-missed       after each game, how many of the board's words were found,\n"
    "                      and the missed ones\n"
    "  --record=FILE       write each game of the run to FILE as it is played: its moves\n"
    "                      and ticks, for talmero-verify and --replay\n"
    "  --replay=FILE       play the recorded games of FILE back (with --headless, no script\n"
    "                      is needed: time passes as the replay waits)\n"
    "  --swipe             a button held down and slid over the board picks each cell it\n"
    "                      enters, and letting go submits the word\n"
    "  --no-swipe          no sliding (the page on a touch screen slides by default)\n"
    "  --type-words        typed letters build the word on the board along a path the\n"
    "                      mode allows; Backspace takes back, Enter submits\n"
    "  --daily             the board of the day for the chosen language and mode, the same\n"
    "                      for everyone on the UTC date; one game, then the result to share\n"
    "  --stats             print the summary of the history (TALMERO.HIS) and exit\n"
    "  --server=http://HOST:PORT\n"
    "                      with --daily: send the game to that score server and show its\n"
    "                      rank (without it the game opens no network connection)\n"
    "  --no-time-bar       no bar of the time left beside the game's picture\n"
    "  --help              show this list\n"
    "  --version           show the version\n";

// Reads decimal digits only, and all of the text must be used: "12x" stops at the x and fails, and
// a number too big for 64 bits fails through problem. The value is wider than the callers need, so
// that they can see a number beyond their own limit. It means something only when the result is
// true, as "12x" still leaves 12 in it.
bool ParseWhole(std::string_view text, uint64_t& value) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  return problem == std::errc() && end == text.data() + text.size();
}

// YYYY-MM-DDTHH:MM:SS, a real date within the years DOS keeps (1980 to 2099).
bool ParseClock(std::string_view text, DateTime& dt) {
  // A d stands for any digit; every other character must appear just as it is, so a small t or a
  // blank between date and time is refused.
  constexpr std::string_view Shape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != Shape.size()) return false;
  for (size_t i = 0; i < Shape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (Shape[i] == 'd' ? !digit : text[i] != Shape[i]) return false;
  }
  // Relies on the shape check above: the characters are known to be digits, and the longest field
  // has four, so 9999 at most fits the 16 bits.
  auto number = [&](size_t at, size_t length) {
    unsigned value = 0;
    for (size_t i = at; i < at + length; ++i) value = value * 10 + static_cast<unsigned>(text[i] - '0');
    return static_cast<uint16_t>(value);
  };
  // The offsets follow Shape: in 1999-12-31T23:59:58 the year starts at 0, the month at 5, the day
  // at 8, the hour at 11, the minute at 14 and the second at 17.
  dt = {number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
  // The month is tested before DaysInMonth is asked about it, so keep this order. 2023-02-29 has
  // the right shape and is refused only here.
  return dt.year >= 1980 && dt.year <= 2099 && dt.month >= 1 && dt.month <= 12 && dt.day >= 1 &&
         dt.day <= DaysInMonth(dt.year, dt.month) && dt.hour <= 23 && dt.min <= 59 &&
         dt.sec <= 59;
}

// A symbolic link to a directory counts as one, since stat follows it; a path that is missing or
// can't be reached gives false.
bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Lives for a single Parse call and holds only references, so the caller's options and message
// must outlast it.
class CommandLine {
 public:
  CommandLine(MachineOptions& options, std::string& message) : options_(options), message_(message) {}

  // Returns Run, Printed or Bad.
  int Parse(const std::vector<std::string_view>& args) {
    // An option given twice is simply stored twice, so the last one wins.
    for (size_t i = 0; i < args.size(); ++i) {
      std::string_view arg = args[i];
      if (!arg.starts_with("--")) return Fail("unexpected argument " + Quoted(arg));
      // Only the first equals sign splits: --record=a=b has the value a=b. Without one, the name
      // is the whole argument.
      size_t equals = arg.find('=');
      std::string_view name = arg.substr(0, equals);
      std::optional<std::string_view> value;
      if (equals != std::string_view::npos) value = arg.substr(equals + 1);
      // Acts at once: arguments before it have been checked, those after it are never looked at,
      // and Finish does not run.
      if (name == "--help" || name == "--version") {
        if (value) return Fail(std::string(name) + " takes no value");
        return Print(name == "--help" ? Usage : VersionLine + std::string("\n"));
      }
      // Lets "--scale 2" mean --scale=2; the increment keeps the 2 from being parsed again as an
      // argument. A word that starts with two dashes is left as the next option, so such a value
      // must be given with the equals sign. "--scale=" already has a value, an empty one, and
      // takes no following word.
      if (TakesValue(name) && !value && i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        value = args[++i];
      }
      int result = Option(name, value);
      if (result != Run) return result;
    }
    return Finish();
  }

 private:
  int Fail(const std::string& what) {
    message_ = what;
    return Bad;
  }

  // The text was the point of the run: a standard output that does not take it all is an error.
  int Print(const std::string& text) {
    // Cleared so that the message below can't report an error left by some earlier call.
    errno = 0;
    bool written = std::fputs(text.c_str(), stdout) >= 0;
    // The flush comes first in the condition so that it is done even when fputs failed. It matters
    // because stdout may be buffered: a full disk can show up only here, after fputs has
    // succeeded.
    written = std::fflush(stdout) == 0 && written && !std::ferror(stdout);
    if (written) return Printed;
    // A failure that left errno at 0 is reported as a general input/output error rather than as
    // success.
    message_ = std::string("cannot write the standard output: ") + std::strerror(errno != 0 ? errno : EIO);
    return PrintFailed;
  }

  // Asked twice: by Parse, to decide whether the next word may be a value, and by Option, to tell
  // an unknown name. An option missing here is refused as unknown; one listed here but not handled
  // in Option would be accepted without effect.
  static bool TakesValue(std::string_view name) {
    for (std::string_view option : {"--display", "--scale", "--seed", "--clock", "--drive", "--script",
                                    "--speaker-log", "--game-dir", "--record", "--replay", "--server"}) {
      if (name == option) return true;
    }
    return false;
  }

  // A flag given sets its setting to `to`: true, or false for the additions that are on by
  // default or on by the page (--no-time-bar, --no-swipe).
  int Flag(std::string_view name, const std::optional<std::string_view>& value, bool& flag,
           bool to = true) {
    if (value) return Fail(std::string(name) + " takes no value");
    flag = to;
    return Run;
  }

  int Option(std::string_view name, const std::optional<std::string_view>& value) {
    if (name == "--no-mouse") {
      if (value) return Fail("--no-mouse takes no value");
      options_.mouse = false;
      return Run;
    }
    if (name == "--mute") return Flag(name, value, options_.mute);
    if (name == "--fullscreen") return Flag(name, value, options_.fullscreen);
    if (name == "--headless") return Flag(name, value, options_.headless);
    if (name == "--show-missed") return Flag(name, value, options_.showMissed);
    if (name == "--type-words") return Flag(name, value, options_.typeWords);
    if (name == "--swipe") return Flag(name, value, options_.swipe);
    // Writes the same setting as --swipe, so of the two the later on the command line holds.
    if (name == "--no-swipe") return Flag(name, value, options_.swipe, false);
    if (name == "--daily") return Flag(name, value, options_.daily);
    if (name == "--stats") return Flag(name, value, options_.stats);
    if (name == "--no-time-bar") return Flag(name, value, options_.timeBar, false);
    // Every flag has returned by now, so a name that takes no value is unknown. This comes before
    // the value check so that a misspelt option is called unknown, not short of a value.
    if (!TakesValue(name)) return Fail("unknown option " + Quoted(name) + " (see --help)");
    if (!value || value->empty()) return Fail(std::string(name) + " needs a value");
    std::string text(*value);
    if (name == "--display") return Display(text);
    if (name == "--scale") return Scale(text);
    if (name == "--seed") return Seed(text);
    if (name == "--clock") return Clock(text);
    if (name == "--drive") return Drive(text);
    if (name == "--game-dir") return GameDir(text);
    if (name == "--server") return Server(text);
    // These four paths are only stored; of them, Finish looks at the script alone.
    if (name == "--script") options_.scriptPath = text;
    if (name == "--speaker-log") options_.speakerLogPath = text;
    if (name == "--record") options_.recordPath = text;
    if (name == "--replay") options_.replayPath = text;
    return Run;
  }

  int Display(const std::string& text) {
    for (const DisplayName& display : DisplayNames) {
      if (display.name == text) {
        options_.display = display.adapter;
        return Run;
      }
    }
    return Fail("--display: unknown display " + Quoted(text) + " (vga, svga, mcga, vga4, ega or none)");
  }

  int Scale(const std::string& text) {
    uint64_t scale = 0;
    // The range is tested on the 64-bit number, before the cast to int could change it.
    if (!ParseWhole(text, scale) || scale < 1 || scale > 64) {
      return Fail("--scale: " + Quoted(text) + " is not a whole number from 1 to 64");
    }
    options_.scale = static_cast<int>(scale);
    return Run;
  }

  int Seed(const std::string& text) {
    uint64_t seed = 0;
    // 4294967296 still fits the 64-bit number and is refused here; cast straight to 32 bits it
    // would become 0.
    if (!ParseWhole(text, seed) || seed > UINT32_MAX) {
      return Fail("--seed: " + Quoted(text) + " is not a number from 0 to 4294967295");
    }
    options_.seed = static_cast<uint32_t>(seed);
    return Run;
  }

  int Clock(const std::string& text) {
    DateTime dt;
    if (!ParseClock(text, dt)) {
      return Fail("--clock: " + Quoted(text) + " is not a date and time YYYY-MM-DDTHH:MM:SS from 1980 to 2099");
    }
    options_.clock = dt;
    return Run;
  }

  int Drive(const std::string& text) {
    if (!IsDirectory(text)) return Fail("--drive: " + Quoted(text) + " is not a directory");
    options_.drive = text;
    return Run;
  }

  int Server(const std::string& text) {
    ServerAddress address;
    std::string problem;
    // The parsed address is dropped: the call serves as a check, and the options keep the text.
    if (!ParseServerUrl(text, address, problem)) return Fail("--server: " + Quoted(text) + ": " + problem);
    options_.serverUrl = text;
    return Run;
  }

  int GameDir(const std::string& text) {
    if (!IsDirectory(text)) return Fail("--game-dir: " + Quoted(text) + " is not a directory");
    std::error_code failed;
    // Made absolute so that the setting does not depend on a later change of the current
    // directory.
    std::filesystem::path full = std::filesystem::absolute(text, failed).lexically_normal();
    // For "." in /home/a the normal form is /home/a/, which has no file name, and its parent is
    // /home/a. The root itself has no relative part and stays as it is.
    if (!full.has_filename() && full.has_relative_path()) full = full.parent_path();  // no "/" at the end
    options_.gameDir = failed ? text : full.string();
    return Run;
  }

  // Checks that need every option. The script of a headless run that is a plain file is read
  // through and parsed now, keeping nothing of it; a pipe or a device is read only as it is played.
  int Finish() {
    // The day's board comes from the date alone: neither a seed nor a recorded game deals it.
    if (options_.daily && options_.seed) return Fail("--daily deals the day's board: no --seed with it");
    if (options_.daily && !options_.replayPath.empty()) return Fail("--daily and --replay: one of them");
    // Only the day's board is ranked: the one game a run sends.
    if (!options_.serverUrl.empty() && !options_.daily) return Fail("--server needs --daily");
    // A headless replay needs no script: time passes while the replay waits for its moves.
    if (options_.headless && options_.scriptPath.empty() && !options_.replayPath.empty()) {
      // Stands in for the script file. The return skips the checks below, which need a path; a
      // replay that does come with a script goes through them.
      options_.scriptText = "wait 4294967295\n";
      return Run;
    }
    if (options_.headless && options_.scriptPath.empty()) return Fail("--headless needs --script=FILE");
    if (!options_.headless && !options_.scriptPath.empty()) return Fail("--script needs --headless");
    if (!options_.headless) return Run;
    struct stat info {};
    if (::stat(options_.scriptPath.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
      return Fail("--script: cannot read " + Quoted(options_.scriptPath));
    }
    // Bytes read from a pipe are gone, so checking it here would take the input away from the run.
    if (!S_ISREG(info.st_mode)) return Run;
    std::string error;
    std::unique_ptr<ScriptInput> file = OpenScriptFile(options_.scriptPath, error);
    if (!file) return Fail(error);
    // The reader takes over the open file and both end with this function; the options keep only
    // the path.
    ScriptReader whole(std::move(file));
    return CheckScript(whole, error) ? Run : Fail(error);
  }

  MachineOptions& options_;
  std::string& message_;
};

}  // namespace

int ParseCommandLine(int argc, char** argv, MachineOptions& options, std::string& message) {
  // Skips the program's name; with argc 0 the range is empty. The views point into argv, and
  // Option copies a value into a string before storing it.
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return CommandLine(options, message).Parse(args);
}

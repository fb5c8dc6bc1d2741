// The machine's command line: a table of good and bad options, and the real program run with
// --help, a bad option, a bad script and one that starts with a byte-order mark.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "machine_fixture.h"
#include "support/program_run.h"

namespace {

// Checks ParseCommandLine twice over: by calling it with made-up argument lists, and by starting
// the built program and looking at its exit code and output. The direct tests go through Parse,
// which brings back the result code, the filled options, the message and the captured standard
// output as one value. Result 0 comes with options to run on, 1 means the wanted text was printed
// and nothing is left to do, and 2 is a refusal whose message must contain a given text. Good and
// bad options stand in tables, one row per command line, each run by one loop.
struct Parsed {
  int result;
  MachineOptions options;
  std::string message;
  std::string printed;
};

Parsed Parse(std::vector<std::string> args) {
  // The parser reads an argv as main gets it, with the program's name at index 0, so {"--seed=5",
  // "--help"} is passed as three arguments.
  args.insert(args.begin(), "talmero");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so they are taken only after the insert, which may
  // move those strings. The loop must go by reference, as pointers into copies would dangle.
  for (std::string& arg : args) argv.push_back(arg.data());
  // A fresh set of options for each call, so no row sees what an earlier one has set.
  Parsed parsed;
  ::testing::internal::CaptureStdout();
  parsed.result = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), parsed.options, parsed.message);
  // Ends the capture begun before the call. GoogleTest allows one capture of standard output at a
  // time, so leaving this out would break the next Parse.
  parsed.printed = ::testing::internal::GetCapturedStdout();
  return parsed;
}

// holds is a std::function so that lambdas with and without captures fit in one table. It looks at
// the options only; the loop checks the result code.
struct GoodCase {
  std::vector<std::string> args;
  std::function<bool(const MachineOptions&)> holds;
};

TEST(CommandLine, GoodOptionsSetTheMachine) {
  // Declared before the table because some rows hold it by reference and name its directory, which
  // must still exist when the loop parses them.
  ScratchDirectory scratch;
  // The script has to be well formed: the parser checks its text too, as the row with bad.txt in
  // the other table shows.
  scratch.Write("run.txt", "wait 1\nkey Esc\n");
  std::string script = "--script=" + scratch.In("run.txt");
  // Several rows sit on a limit: both ends of a 32-bit seed, a leap day, port 65535. With --swipe
  // and --no-swipe together the later one wins. --server is accepted ahead of --daily, so whether
  // the two go together can be judged only after the last argument. The --game-dir row adds "." to
  // a directory that ends in a slash and expects the plain directory back: "/x/." becomes "/x".
  std::vector<GoodCase> cases = {
      {{}, [](auto& o) { return o.display == Adapter::Vga && o.mouse && !o.mute && o.scale == 0 && !o.seed && !o.clock && !o.headless && !o.showMissed &&
                            !o.swipe && !o.typeWords && o.timeBar; }},
      {{"--display=svga"}, [](auto& o) { return o.display == Adapter::Svga; }},
      {{"--display=mcga"}, [](auto& o) { return o.display == Adapter::Mcga; }},
      {{"--display=vga4"}, [](auto& o) { return o.display == Adapter::Vga4; }},
      {{"--display=ega"}, [](auto& o) { return o.display == Adapter::Ega; }},
      {{"--display=none"}, [](auto& o) { return o.display == Adapter::None; }},
      {{"--display", "ega"}, [](auto& o) { return o.display == Adapter::Ega; }},
      {{"--no-mouse", "--mute", "--fullscreen"}, [](auto& o) { return !o.mouse && o.mute && o.fullscreen; }},
      {{"--scale=3"}, [](auto& o) { return o.scale == 3; }},
      {{"--seed=0"}, [](auto& o) { return o.seed == 0u; }},
      {{"--seed=4294967295"}, [](auto& o) { return o.seed == 4294967295u; }},
      {{"--clock=2024-02-29T23:59:58"}, [](auto& o) {
         // o.clock comes first so that && stops there when no clock was set; reading the fields of
         // an empty one is undefined.
         return o.clock && o.clock->year == 2024 && o.clock->month == 2 && o.clock->day == 29 &&
                o.clock->hour == 23 && o.clock->min == 59 && o.clock->sec == 58;
       }},
      {{"--drive=" + scratch.Dir()}, [&](auto& o) { return o.drive == scratch.Dir(); }},
      {{"--game-dir=" + scratch.Dir() + "."}, [&](auto& o) { return o.gameDir + "/" == scratch.Dir(); }},
      {{"--speaker-log=beeps.log"}, [](auto& o) { return o.speakerLogPath == "beeps.log"; }},
      {{"--show-missed"}, [](auto& o) { return o.showMissed; }},
      {{"--no-time-bar"}, [](auto& o) { return !o.timeBar; }},
      {{"--swipe", "--type-words"}, [](auto& o) { return o.swipe && o.typeWords; }},
      {{"--swipe", "--no-swipe"}, [](auto& o) { return !o.swipe; }},
      {{"--daily", "--record=daily.rec"}, [](auto& o) { return o.daily && !o.stats && o.recordPath == "daily.rec"; }},
      {{"--daily"}, [](auto& o) { return o.daily && o.serverUrl.empty(); }},
      {{"--daily", "--server=http://127.0.0.1:8080"}, [](auto& o) { return o.serverUrl == "http://127.0.0.1:8080"; }},
      {{"--server", "http://localhost/", "--daily"}, [](auto& o) { return o.serverUrl == "http://localhost/"; }},
      {{"--daily", "--server=http://[::1]:65535"}, [](auto& o) { return o.serverUrl == "http://[::1]:65535"; }},
      {{"--stats", "--clock=2027-01-02T10:00:00"}, [](auto& o) { return o.stats && !o.daily && o.clock; }},
      // The file is read as the run plays it: nothing of it is kept.
      {{"--headless", script}, [&](auto& o) {
         return o.headless && o.scriptPath == scratch.In("run.txt") && o.scriptText.empty();
       }},
  };
  for (const GoodCase& c : cases) {
    Parsed parsed = Parse(c.args);
    // The row for the defaults has no arguments, so there is no c.args[0] to show.
    std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(parsed.result, 0) << shown << ": " << parsed.message;
    EXPECT_TRUE(c.holds(parsed.options)) << shown;
  }
}

// named is a piece of the message, not all of it. An option's name is enough where one reason is
// possible; the --server rows need a phrase, as the name alone would not tell a bad port from a
// missing host.
struct BadCase {
  std::vector<std::string> args;
  const char* named;  // the message names this
};

TEST(CommandLine, BadOptionsAreRefusedNamingTheOption) {
  ScratchDirectory scratch;
  scratch.Write("bad.txt", "wait 2\n\nkey Foo\n");
  // A valid script, so the row that gives it without --headless is refused for the missing option
  // and not for the text.
  scratch.Write("good.txt", "quit\n");
  // Many values lie one step outside the range: 4294967296 is 2^32, 2023 has no 29 February, port
  // 65536 is one too many. The rows with bad.txt as a directory name something that exists but is
  // a file. The rows with a bad address also give --daily, so that the address is what gets
  // refused and not the lack of --daily.
  std::vector<BadCase> cases = {
      {{"--colour"}, "--colour"},
      {{"extra"}, "extra"},
      {{"--display=cga"}, "--display"},
      {{"--display="}, "--display"},
      {{"--scale=0"}, "--scale"},
      {{"--scale=-2"}, "--scale"},
      {{"--scale=2x"}, "--scale"},
      {{"--seed=4294967296"}, "--seed"},
      {{"--seed=-1"}, "--seed"},
      {{"--seed=12a"}, "--seed"},
      {{"--seed"}, "--seed"},
      {{"--clock=2023-02-29T12:00:00"}, "--clock"},
      {{"--clock=2024-13-01T12:00:00"}, "--clock"},
      {{"--clock=2024-01-01T24:00:00"}, "--clock"},
      {{"--clock=2024-01-01 12:00:00"}, "--clock"},
      {{"--clock=1979-12-31T23:59:59"}, "--clock"},
      {{"--drive=" + scratch.In("nowhere")}, "--drive"},
      {{"--drive=" + scratch.In("bad.txt")}, "--drive"},
      {{"--game-dir=" + scratch.In("nowhere")}, "--game-dir"},
      {{"--game-dir=" + scratch.In("bad.txt")}, "--game-dir"},
      {{"--mute=yes"}, "--mute"},
      {{"--show-missed=yes"}, "--show-missed"},
      {{"--no-time-bar=1"}, "--no-time-bar"},
      {{"--no-swipe=1"}, "--no-swipe"},
      {{"--swipe=1"}, "--swipe"},
      {{"--type-words=yes"}, "--type-words"},
      {{"--daily=2027-01-02"}, "--daily"},
      {{"--stats=all"}, "--stats"},
      {{"--daily", "--seed=7"}, "--daily deals the day's board: no --seed"},
      {{"--daily", "--replay=game.rec"}, "--daily and --replay"},
      {{"--server=http://127.0.0.1:8080"}, "--server needs --daily"},
      {{"--daily", "--server"}, "--server needs a value"},
      {{"--daily", "--server="}, "--server needs a value"},
      {{"--daily", "--server=https://127.0.0.1:8080"}, "plain HTTP only"},
      {{"--daily", "--server=127.0.0.1:8080"}, "not an address http://HOST:PORT"},
      {{"--daily", "--server=ftp://127.0.0.1"}, "not an address http://HOST:PORT"},
      {{"--daily", "--server=http://"}, "no host name or address"},
      {{"--daily", "--server=http://:8080"}, "no host name or address"},
      {{"--daily", "--server=http://a b:8080"}, "no host name or address"},
      {{"--daily", "--server=http://-x:8080"}, "no host name or address"},
      {{"--daily", "--server=http://127.0.0.1:"}, "a : without a port"},
      {{"--daily", "--server=http://127.0.0.1:0"}, "from 1 to 65535"},
      {{"--daily", "--server=http://127.0.0.1:65536"}, "from 1 to 65535"},
      {{"--daily", "--server=http://127.0.0.1:+80"}, "from 1 to 65535"},
      {{"--daily", "--server=http://127.0.0.1:80x"}, "from 1 to 65535"},
      {{"--daily", "--server=http://127.0.0.1:80/api"}, "no user, path, query or fragment"},
      {{"--daily", "--server=http://me@127.0.0.1:80"}, "no user, path, query or fragment"},
      {{"--daily", "--server=http://127.0.0.1:80?x=1"}, "no user, path, query or fragment"},
      {{"--daily", "--server=http://[::1:80"}, "closing ]"},
      {{"--daily", "--server=http://[::1]x"}, "only a port may follow"},
      {{"--daily", "--server=http://[zz]:80"}, "not an IPv6 address"},
      {{"--headless"}, "--script"},
      {{"--script=" + scratch.In("good.txt")}, "--headless"},
      {{"--headless", "--script=" + scratch.In("missing.txt")}, "--script"},
      {{"--headless", "--script=" + scratch.Dir()}, "--script"},
      {{"--headless", "--script=" + scratch.In("bad.txt")}, "script line 3: unknown key 'Foo'"},
  };
  for (const BadCase& c : cases) {
    Parsed parsed = Parse(c.args);
    EXPECT_EQ(parsed.result, 2) << c.args[0];
    // find gives npos when the text is not there, so a different value means that the message
    // contains it.
    EXPECT_NE(parsed.message.find(c.named), std::string::npos) << c.args[0] << ": " << parsed.message;
  }
}

TEST(CommandLine, HelpAndVersionPrintAndStop) {
  // An option ahead of --help does not keep the help from being printed.
  Parsed help = Parse({"--seed=5", "--help"});
  EXPECT_EQ(help.result, 1);
  // Each name is looked for with both its hyphens, so "--no-swipe" in the text cannot pass for
  // "--swipe".
  for (const char* option : {"--display=", "--no-mouse", "--mute", "--scale=", "--fullscreen", "--seed=",
                             "--clock=", "--drive=", "--headless", "--script=", "--speaker-log=",
                             "--game-dir=", "--show-missed", "--swipe", "--no-swipe", "--type-words",
                             "--record=", "--replay=", "--daily", "--stats", "--server=", "--no-time-bar",
                             "--help", "--version"}) {
    EXPECT_NE(help.printed.find(option), std::string::npos) << option;
  }
  Parsed version = Parse({"--version"});
  EXPECT_EQ(version.result, 1);
  // The whole output is compared, line end included, so a new version number has to be entered
  // here as well.
  EXPECT_EQ(version.printed, "talmero 1.0\n");
}

// Result 1 of the parser shows up outside as exit code 0, while a refusal keeps its 2. The help
// goes to standard output, refusals to standard error.
TEST(TalmeroProgram, HelpBadOptionAndBadScript) {
  ScratchDirectory scratch;
  const std::filesystem::path talmero = GameFile("talmero");
  ProgramRun run = RunProgram(talmero, "--help", scratch.Path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("--speaker-log="), std::string::npos);

  run = RunProgram(talmero, "--display=hercules", scratch.Path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--display"), std::string::npos);

  scratch.Write("run.txt", "# a bad line\nwait 5\ntype hello\nclick sideways\n");
  run = RunProgram(talmero, "--headless --script=run.txt", scratch.Path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("script line 4"), std::string::npos) << run.err;

  // A script saved by an editor that marks its text as UTF-8.
  scratch.Write("marked.txt", "\xEF\xBB\xBFquit\n");
  // Exit code 0 shows that the three bytes of the mark were skipped; taken as text, they would be
  // part of the first word and quit would not be recognised.
  run = RunProgram(talmero, "--headless --script=marked.txt", scratch.Path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace

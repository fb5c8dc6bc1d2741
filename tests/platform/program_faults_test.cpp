// The real program against hostile surroundings: pipes and links in its game directory, stop
// signals wherever it waits, an endless script line, and outputs that cannot be written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_directory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One small language, enough to play.
const char TestLexicon[] = "*Testish\r\n\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nCAT\r\nDOG\r\n";
const char FatalGraphics[] = "Fatal error: Couldn't open graphics mode for output!\n";
// Language, mode, "Ready!", then the clock runs out: the last ten seconds beep.
const char BeepingGame[] = "key Enter\nkey Enter\nkey Enter\nwait 405\n";

// How a child is started and what is done to it.
struct Launch {
  std::string arguments;              // separated by single spaces
  std::string out = "/dev/null";      // standard output goes to this file
  int in = -1;                        // standard input; -1: /dev/null
  rlim_t fileSizeLimit = RLIM_INFINITY;  // a full disk, as the host's limit on a file's size
  rlim_t memoryLimit = RLIM_INFINITY;    // the host's limit on the memory it may map
  int signal = 0;                     // sent this long after the game has its handler for it
  std::chrono::milliseconds delay{0};
};

struct Ended {
  int exitCode = -1;  // 128 + the signal's number when a signal ended it; -1 when it did not end
  bool killed = false;  // a signal ended it, without the program's own way out
  std::string err;
  double secondsAfterSignal = 0;
  long peakKiB = 0;  // the most memory it held
};

constexpr auto Patience = std::chrono::seconds(20);

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (size_t start = 0; start < text.size();) {
    size_t space = text.find(' ', start);
    if (space == std::string::npos) space = text.size();
    if (space > start) words.push_back(text.substr(start, space - start));
    start = space + 1;
  }
  return words;
}

// Whether the process has a handler of its own for the signal, from its status in /proc.
bool Catches(pid_t process, int signal) {
  std::istringstream status(ReadFileText("/proc/" + std::to_string(process) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigCgt:")) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  }
  return false;
}

// Runs the game in folder; a child that has not ended after Patience is killed (exitCode -1).
Ended RunGame(const Launch& launch, const fs::path& folder) {
  std::vector<std::string> words = Words(launch.arguments);
  words.insert(words.begin(), GameFile("talmero").string());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Standard error through a pipe, which no limit on the size of files cuts short.
  int err[2];
  if (pipe(err) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    int in = launch.in >= 0 ? launch.in : open("/dev/null", O_RDONLY);
    int out = open(launch.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err[1], 2) < 0) _exit(126);
    // The game keeps a stop signal ignored that it was started to ignore (as under nohup); the
    // test's own starter may have been so started.
    for (int signal : {SIGHUP, SIGINT, SIGTERM}) std::signal(signal, SIG_DFL);
    rlimit size{launch.fileSizeLimit, launch.fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &size);
    rlimit memory{launch.memoryLimit, launch.memoryLimit};
    setrlimit(RLIMIT_AS, &memory);
    if (chdir(folder.c_str()) == 0) execv(argv[0], argv.data());
    _exit(127);
  }
  close(err[1]);
  fcntl(err[0], F_SETFL, O_NONBLOCK);
  Ended ended;
  auto drain = [&] {
    char buffer[65536];
    for (ssize_t got; (got = read(err[0], buffer, sizeof buffer)) > 0;) ended.err.append(buffer, size_t(got));
  };
  if (child < 0) {
    close(err[0]);
    return ended;
  }
  const Clock::time_point start = Clock::now();
  Clock::time_point signalled = start;
  bool sent = launch.signal == 0;
  int status = 0;
  rusage usage{};
  Clock::time_point ready = start;
  bool handled = launch.signal == 0;
  for (;;) {
    drain();
    pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    if (!handled && Catches(child, launch.signal)) {
      handled = true;
      ready = Clock::now();
    }
    if (!sent && handled && Clock::now() - ready >= launch.delay) {
      kill(child, launch.signal);
      signalled = Clock::now();
      sent = true;
    }
    if (Clock::now() - start > Patience) {
      kill(child, SIGKILL);
      wait4(child, &status, 0, &usage);
      close(err[0]);
      return ended;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  drain();
  close(err[0]);
  ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ended.killed = WIFSIGNALED(status);
  ended.secondsAfterSignal = std::chrono::duration<double>(Clock::now() - signalled).count();
  ended.peakKiB = usage.ru_maxrss;
  return ended;
}

void MakeFifo(const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0) << path; }

// AddressSanitizer maps terabytes of shadow memory: no limit on mapped memory fits it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MappedMemoryCanBeLimited = false;
#elif defined(__has_feature)
constexpr bool MappedMemoryCanBeLimited = !__has_feature(address_sanitizer);
#else
constexpr bool MappedMemoryCanBeLimited = true;
#endif

// The read end of a pipe that a process of its own fills with the line for ever, as `yes` does,
// until the reader is gone.
struct EndlessPipe {
  explicit EndlessPipe(const std::string& line) {
    int ends[2];
    if (pipe(ends) != 0) return;
    writer = fork();
    if (writer == 0) {
      std::signal(SIGPIPE, SIG_DFL);
      close(ends[0]);
      std::string lines;
      while (lines.size() < 65536) lines += line;
      while (write(ends[1], lines.data(), lines.size()) > 0) {
      }
      _exit(0);
    }
    close(ends[1]);
    readEnd = ends[0];
  }
  ~EndlessPipe() {
    if (readEnd >= 0) close(readEnd);
    if (writer > 0) {
      kill(writer, SIGKILL);
      waitpid(writer, nullptr, 0);
    }
  }
  int readEnd = -1;
  pid_t writer = -1;
};

class ProgramFaults : public ::testing::Test {
 protected:
  // A game directory of its own: driver, font and one small word list.
  fs::path GameDirectory(const std::string& name) {
    directory_.CopyGameFiles(GraphicsFiles, name + "/");
    directory_.Write(name + "/TALTEST.LEX", TestLexicon);
    return directory_ / name;
  }
  Ended Run(const fs::path& folder, const std::string& script, const std::string& options = "") {
    directory_.Write("script.txt", script);
    return RunGame({"--headless --script=" + directory_.In("script.txt") + " --drive=" + folder.string() +
                    " " + options},
                   folder);
  }

  TestDirectory directory_{"faults"};
};

TEST_F(ProgramFaults, GameDirectoryFullOfOddEntriesPlaysAsIfTheyWereNotThere) {
  const fs::path clean = GameDirectory("clean"), odd = GameDirectory("odd");
  MakeFifo(odd / "TALMERO.HSC");
  MakeFifo(odd / "TALPIPE.LEX");
  fs::create_symlink(odd / "TALPIPE.LEX", odd / "TALLINK.LEX");
  fs::create_directory(odd / "TALDIR.LEX");
  fs::create_directory_symlink(odd / "TALDIR.LEX", odd / "TALTODIR.LEX");
  fs::create_symlink(odd / "GONE", odd / "TALGONE.LEX");
  fs::create_symlink("/dev/zero", odd / "TALZERO.LEX");
  const std::string script = std::string("screenshot menu.png\n") + BeepingGame +
                             "screenshot end.png\nkey Enter\nscreenshot next.png\nquit\n";
  const std::string options = "--no-mouse --seed=5 --clock=2026-12-24T09:00:00 --speaker-log=speaker.log";
  Ended inClean = Run(clean, script, options);
  Ended inOdd = Run(odd, script, options);
  ASSERT_EQ(inClean.exitCode, 0) << inClean.err;
  EXPECT_EQ(inOdd.exitCode, 0) << inOdd.err;
  for (const char* file : {"menu.png", "end.png", "next.png", "speaker.log"}) {
    EXPECT_FALSE(ReadFileText(clean / file).empty()) << file;
    EXPECT_EQ(ReadFileText(odd / file), ReadFileText(clean / file)) << file;
  }
  EXPECT_TRUE(fs::is_fifo(odd / "TALMERO.HSC"));  // never replaced
  EXPECT_EQ(fs::file_size(clean / "TALMERO.HSC"), 21600u);
}

TEST_F(ProgramFaults, DriverFontOrHallOfFameThatIsNoFileNeverHoldsTheStartUp) {
  struct Case {
    const char* name;
    bool link;  // a link to the pipe rather than the pipe itself
    int exitCode;
    const char* out;
  };
  for (const Case& c : {Case{"TALMERO.HSC", false, 0, ""}, Case{"TALMERO.HSC", true, 0, ""},
                        Case{"EGAVGA.BGI", false, 1, FatalGraphics}, Case{"EGAVGA.BGI", true, 1, FatalGraphics},
                        Case{"TRIP.CHR", false, 0, ""}, Case{"TRIP.CHR", true, 0, ""}}) {
    SCOPED_TRACE(std::string(c.name) + (c.link ? " as a link to a pipe" : " as a pipe"));
    const fs::path folder = GameDirectory(std::string(c.name) + (c.link ? "-link" : "-pipe"));
    fs::remove(folder / c.name);
    MakeFifo(folder / "pipe");
    if (c.link) {
      fs::create_symlink(folder / "pipe", folder / c.name);
    } else {
      fs::rename(folder / "pipe", folder / c.name);
    }
    directory_.Write("script.txt", "key Enter\nquit\n");
    Ended ended = RunGame({"--headless --script=" + directory_.In("script.txt") + " --drive=" + folder.string(),
                           (folder / "out.txt").string()},
                          folder);
    EXPECT_EQ(ended.exitCode, c.exitCode) << ended.err;
    EXPECT_EQ(ReadFileText(folder / "out.txt"), c.out);
  }
}

TEST_F(ProgramFaults, StopSignalsEndTheRunPromptlyWhereverItWaits) {
  struct Case {
    int signal;
    int exitCode;
    bool onScriptPipe;  // still reading the script from a pipe that says nothing, or playing
  };
  const fs::path folder = GameDirectory("game");
  directory_.Write("endless.txt", "wait 4000000000\n");
  for (const Case& c : {Case{SIGHUP, 129, false}, Case{SIGINT, 130, false}, Case{SIGTERM, 143, false},
                        Case{SIGHUP, 129, true}, Case{SIGINT, 130, true}, Case{SIGTERM, 143, true}}) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.onScriptPipe ? " on the script pipe" : " in play"));
    int pipeEnds[2] = {-1, -1};
    Launch launch{"--headless --drive=" + folder.string()};
    if (c.onScriptPipe) {
      ASSERT_EQ(pipe(pipeEnds), 0);
      launch.in = pipeEnds[0];
      launch.arguments += " --script=/dev/stdin";
    } else {
      launch.arguments += " --script=" + directory_.In("endless.txt");
    }
    launch.signal = c.signal;
    launch.delay = std::chrono::milliseconds(300);  // into the read or the play
    Ended ended = RunGame(launch, folder);
    for (int end : pipeEnds) {
      if (end >= 0) close(end);
    }
    EXPECT_EQ(ended.exitCode, c.exitCode) << ended.err;
    EXPECT_FALSE(ended.killed) << "the signal's default action ended it";
    EXPECT_LT(ended.secondsAfterSignal, 2.0);
  }
}

// `yes` into the script: the game plays the lines as they come, game after game, in memory that
// stays as it was at the start, until it is stopped.
TEST_F(ProgramFaults, EndlessPipeOfAScriptPlaysAsItComesUnderAMemoryLimit) {
  const fs::path folder = GameDirectory("game");
  EndlessPipe endless("key Enter\nwait 7\n");
  ASSERT_GE(endless.readEnd, 0);
  Launch launch{"--headless --no-mouse --script=/dev/stdin --speaker-log=speaker.log --drive=" +
                folder.string()};
  launch.in = endless.readEnd;
  if (MappedMemoryCanBeLimited) launch.memoryLimit = 200u << 20;
  launch.signal = SIGTERM;
  launch.delay = std::chrono::milliseconds(1500);
  Ended ended = RunGame(launch, folder);
  EXPECT_EQ(ended.exitCode, 143) << ended.err;
  EXPECT_FALSE(ended.killed) << "ended by the signal's default action, or aborted";
  EXPECT_EQ(ended.err, "");
  // Every game beeps through its last ten seconds: games were played one after another.
  const std::string speaker = ReadFileText(folder / "speaker.log");
  size_t beeps = 0;
  for (size_t at = 0; (at = speaker.find(" on ", at)) != std::string::npos; ++at) ++beeps;
  EXPECT_GT(beeps, 50u);
  if (MappedMemoryCanBeLimited) {
    EXPECT_LT(ended.peakKiB, 64 * 1024) << "KiB held";
  }
}

// A plain file is checked whole before the start; a pipe, read only as it is played, is checked as
// the game reaches each line: what came before the bad line was done.
TEST_F(ProgramFaults, BadScriptLineEndsAPlainFilesRunBeforeItStartsAndAPipesWhenReached) {
  const std::string script = "screenshot first.png\nfly away\nquit\n";
  for (bool piped : {false, true}) {
    SCOPED_TRACE(piped ? "a pipe" : "a plain file");
    const fs::path folder = GameDirectory(piped ? "piped" : "file");
    Launch launch{"--headless --no-mouse --drive=" + folder.string()};
    int ends[2] = {-1, -1};
    if (piped) {
      ASSERT_EQ(pipe(ends), 0);
      ASSERT_EQ(write(ends[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
      close(ends[1]);
      launch.in = ends[0];
      launch.arguments += " --script=/dev/stdin";
    } else {
      directory_.Write("bad.txt", script);
      launch.arguments += " --script=" + directory_.In("bad.txt");
    }
    Ended ended = RunGame(launch, folder);
    if (ends[0] >= 0) close(ends[0]);
    EXPECT_EQ(ended.exitCode, 2);
    EXPECT_EQ(ended.err, "talmero: script line 2: unknown command 'fly'\n");
    EXPECT_EQ(fs::exists(folder / "first.png"), piped);
    EXPECT_EQ(fs::exists(folder / "TALMERO.HSC"), piped);
  }
}

TEST_F(ProgramFaults, EndlessScriptLineIsABadScriptReadOnlyInPart) {
  const fs::path folder = GameDirectory("game");
  std::string line(10'000'000, 'x');
  line[500] = '\0';
  directory_.Write("long.txt", "wait 1\n" + line + "\nquit\n");
  Ended ended = RunGame({"--headless --script=" + directory_.In("long.txt")}, folder);
  EXPECT_EQ(ended.exitCode, 2);
  EXPECT_EQ(ended.err, "talmero: script line 2: longer than 65536 bytes\n");
  EXPECT_LT(ended.peakKiB, 64 * 1024) << "KiB held";
}

TEST_F(ProgramFaults, MessagesQuoteInputShortAndEscaped) {
  const fs::path folder = GameDirectory("game");
  directory_.Write("odd.txt", "jump\x01\xff" + std::string(200, 'y') + "\n");
  struct Case {
    std::string arguments, err;
  };
  const std::string cut = std::string(65, 'y') + "...";
  for (const Case& c : {
           Case{"--headless --script=" + directory_.In("odd.txt"),
                "talmero: script line 1: unknown command 'jump\\x01\\xff" + cut + "'\n"},
           Case{"--seed=\x1b[2J" + std::string(300, '9'),
                "talmero: --seed: '\\x1b[2J" + std::string(70, '9') + "...' is not a number from 0 to 4294967295\n"},
       }) {
    Ended ended = RunGame({c.arguments}, folder);
    EXPECT_EQ(ended.exitCode, 2);
    EXPECT_EQ(ended.err, c.err);
  }
}

TEST_F(ProgramFaults, WordListNamedWithControlCharactersIsNamedEscaped) {
  const fs::path folder = GameDirectory("game");
  fs::remove(folder / "TALTEST.LEX");
  directory_.Write("game/TAL\x1b[2J.LEX", "*Broken\r\nno alphabet line\r\n");
  directory_.Write("script.txt", "key Enter\nquit\n");
  Ended ended = RunGame({"--headless --no-mouse --script=" + directory_.In("script.txt"), (folder / "out.txt").string()},
                        folder);
  EXPECT_EQ(ended.exitCode, 1) << ended.err;
  const std::string out = ReadFileText(folder / "out.txt");
  EXPECT_NE(out.find("\"TAL\\x1b[2J.LEX\""), std::string::npos) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
}

TEST_F(ProgramFaults, OutputsThatCannotBeWrittenAreReportedAndEndTheRunWithCode1) {
  struct Case {
    const char* what;
    std::string arguments, script;
    std::string out;        // where standard output goes
    rlim_t fileSizeLimit;   // the disk's room for one file
    const char* says;       // part of the message
    const char* noFile;     // a file the run must not leave behind, or nullptr
  };
  const fs::path folder = GameDirectory("game");
  const std::string headless = "--headless --no-mouse --script=" + directory_.In("script.txt");
  for (const Case& c : {
           Case{"--help", "--help", "", "/dev/full", RLIM_INFINITY, "standard output", nullptr},
           Case{"--version", "--version", "", "/dev/full", RLIM_INFINITY, "standard output", nullptr},
           Case{"speaker log on /dev/full", headless + " --speaker-log=/dev/full", BeepingGame, "/dev/null",
                RLIM_INFINITY, "--speaker-log: cannot write '/dev/full'", nullptr},
           Case{"speaker log on a full disk", headless + " --speaker-log=speaker.log", BeepingGame, "/dev/null",
                0, "--speaker-log: cannot write 'speaker.log'", nullptr},
           Case{"screenshot on /dev/full", headless, "screenshot /dev/full\nquit\n", "/dev/null",
                RLIM_INFINITY, "could not write the screenshot '/dev/full'", nullptr},
           Case{"screenshot on a full disk", headless, "screenshot shot.png\nquit\n", "/dev/null", 2000,
                "could not write the screenshot", "shot.png"},
       }) {
    SCOPED_TRACE(c.what);
    directory_.Write("script.txt", c.script);
    Launch launch{c.arguments, c.out};
    launch.fileSizeLimit = c.fileSizeLimit;
    Ended ended = RunGame(launch, folder);
    EXPECT_EQ(ended.exitCode, 1) << ended.err;
    EXPECT_NE(ended.err.find(c.says), std::string::npos) << ended.err;
    if (c.noFile != nullptr) {
      for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(c.noFile), std::string::npos) << entry.path();
      }
    }
  }
}

}  // namespace

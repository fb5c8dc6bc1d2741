// The lexicon builder's outputs and inputs as a shared directory and a shell give them: names
// planted where its temporary file goes, two runs at once, pipes, links, sockets, a byte-order
// mark, long lists, the exit codes and too little memory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lexicon_builder.h"
#include "support/program_run.h"
#include "support/test_directory.h"

namespace {

namespace fs = std::filesystem;

// The lexicon of a list (English by default), as the builder makes it in this process.
std::string LexiconOf(std::string_view list, std::string_view language = "en",
                      std::string name = "English") {
  std::vector<std::u32string> lines;
  std::size_t bad = 0;
  EXPECT_TRUE(DecodeUtf8Lines(list, lines, bad));
  BuildRequest request;
  request.rules = FindLanguage(language);
  request.nameUtf8 = std::move(name);
  request.truncate = true;
  const BuildOutcome outcome = BuildLexicon(lines, request);
  EXPECT_EQ(outcome.error, "");
  return outcome.bytes;
}

// n different words of ten letters, one a line.
std::string ListOf(std::size_t n, char first = 'a') {
  std::string list;
  for (std::size_t i = 0; i < n; ++i) {
    list += first;
    for (std::size_t k = 0, v = i; k < 9; ++k, v /= 16) list += static_cast<char>('a' + v % 16);
    list += '\n';
  }
  return list;
}

enum class Odd { Link, Fifo, Folder, Socket };

class LexiconOutputTest : public ::testing::Test {
 protected:
  ProgramRun Tool(const std::string& arguments) const {
    return RunProgram(TALMERO_LEXICON_TOOL, arguments, dir_.Path());
  }
  // The tool started by a shell script of the directory: "exec "$@"" after the lines given.
  ProgramRun Wrapped(const std::string& before, const std::string& arguments) const {
    dir_.Write("wrapper.sh", "#!/bin/sh\n" + before + "\nexec \"$@\"\n");
    fs::permissions(dir_ / "wrapper.sh", fs::perms::owner_all);
    return RunProgram(dir_ / "wrapper.sh", std::string(TALMERO_LEXICON_TOOL) + " " + arguments,
                      dir_.Path());
  }
  void Make(Odd odd, const std::string& name) const {
    const fs::path path = dir_ / name;
    switch (odd) {
      case Odd::Link:
        fs::create_symlink("victim", path);
        break;
      case Odd::Fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0666), 0) << path;
        break;
      case Odd::Folder:
        fs::create_directory(path);
        break;
      case Odd::Socket: {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.string().size(), sizeof address.sun_path);
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(fd);
        break;
      }
    }
  }
  bool Is(Odd odd, const std::string& name) const {
    const fs::file_status status = fs::symlink_status(dir_ / name);
    switch (odd) {
      case Odd::Link:
        return fs::is_symlink(status) && fs::read_symlink(dir_ / name) == "victim";
      case Odd::Fifo:
        return fs::is_fifo(status);
      case Odd::Folder:
        return fs::is_directory(status) && fs::is_empty(dir_ / name);
      case Odd::Socket:
        return fs::is_socket(status);
    }
    return false;
  }
  // What a regular file holds; never waits on a FIFO that a faulty run left in its place.
  std::string Contents(const std::string& name) const {
    if (!fs::is_regular_file(fs::symlink_status(dir_ / name))) return "(" + name + ": no file)";
    return dir_.Read(name);
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  TestDirectory dir_{"lexicon_output", TestDirectory::Current::Kept};
};

// A link there would have the lexicon written into its file, a FIFO would hold the run, a folder
// would be removed: whatever holds a name beside the output, the name the builder once wrote
// through (OUTPUT.part) and names like its own temporary file's, the run passes it by.
TEST_F(LexiconOutputTest, NamesPlantedBesideTheOutputAreLeftAlone) {
  dir_.Write("words.txt", "house\ntree\n");
  dir_.Write("victim", "the victim's own");
  for (Odd odd : {Odd::Link, Odd::Fifo, Odd::Folder}) {
    const std::set<std::string> before = Names();
    std::vector<std::string> planted = {"TALNEW.LEX.part", "TALNEW.LEX.tmp", ".TALNEW.LEX.part"};
    for (int n = 10; n < 30; ++n) planted.push_back("TALNEW.LEX.PLAN" + std::to_string(n));
    std::vector<int> readers;  // a run that wrongly wrote into a FIFO would not wait for ever
    for (const std::string& name : planted) {
      Make(odd, name);
      if (odd == Odd::Fifo) readers.push_back(open((dir_ / name).c_str(), O_RDONLY | O_NONBLOCK));
    }
    for (const char* list : {"house\ntree\n", "apple\n"}) {  // a new output, then one replaced
      dir_.Write("words.txt", list);
      const ProgramRun run = Tool("--language=en words.txt TALNEW.LEX");
      EXPECT_EQ(run.exitCode, 0) << run.Said();
      EXPECT_EQ(Contents("TALNEW.LEX"), LexiconOf(list));
    }
    EXPECT_EQ(Contents("victim"), "the victim's own");
    for (const std::string& name : planted) EXPECT_TRUE(Is(odd, name)) << name;
    std::set<std::string> after = before;
    after.insert(planted.begin(), planted.end());
    after.insert("TALNEW.LEX");
    EXPECT_EQ(Names(), after) << "no temporary file stays";

    for (int reader : readers) close(reader);
    for (const std::string& name : Names()) {
      if (!before.count(name)) fs::remove_all(dir_ / name);
    }
  }
}

// Both end with a whole lexicon in place, the one or the other, and say so.
TEST_F(LexiconOutputTest, TwoRunsAtOnceOnOneOutputBothLeaveAWholeLexicon) {
  // Lists of one size, so that the runs come to their writes together.
  const std::string first = ListOf(60000, 'a'), second = ListOf(60000, 'e');
  dir_.Write("first.txt", first);
  dir_.Write("second.txt", second);
  const std::string one = LexiconOf(first), other = LexiconOf(second);
  for (int round = 0; round < 24; ++round) {
    ProgramRun runs[2];
    std::thread beside([&] { runs[1] = Tool("--language=en second.txt TALTWO.LEX"); });
    runs[0] = Tool("--language=en first.txt TALTWO.LEX");
    beside.join();
    for (const ProgramRun& run : runs) {
      EXPECT_EQ(run.exitCode, 0) << run.Said();
      EXPECT_NE(run.out.find("TALTWO.LEX: "), std::string::npos) << run.Said();
    }
    const std::string bytes = Contents("TALTWO.LEX");
    EXPECT_TRUE(bytes == one || bytes == other) << "round " << round << ": " << bytes.size();
    EXPECT_EQ(Names(), (std::set<std::string>{"first.txt", "second.txt", "TALTWO.LEX"}));
  }
}

// A pipe or a FIFO is written straight and stays what it is; the report then goes to standard
// error, so that what the pipe carries is the lexicon alone.
TEST_F(LexiconOutputTest, PipesAndFifosAreWrittenStraight) {
  dir_.Write("words.txt", "house\ntree\n");
  const ProgramRun piped = Tool("--language=en words.txt /dev/fd/1");
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out, LexiconOf("house\ntree\n"));
  EXPECT_NE(piped.err.find("/dev/fd/1: 2 words written"), std::string::npos) << piped.err;

  Make(Odd::Fifo, "TALPIPE.LEX");
  // Opened first, without waiting, so that the run finds its reader.
  const int reader = open((dir_ / "TALPIPE.LEX").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const ProgramRun run = Tool("--language=en words.txt TALPIPE.LEX");
  EXPECT_EQ(run.exitCode, 0) << run.Said();
  std::string carried;
  char buffer[4096];
  for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;) carried.append(buffer, got);
  close(reader);
  EXPECT_EQ(carried, LexiconOf("house\ntree\n"));
  EXPECT_TRUE(Is(Odd::Fifo, "TALPIPE.LEX"));
  EXPECT_EQ(Names(), (std::set<std::string>{"words.txt", "TALPIPE.LEX"}));
}

// The link stays a link, and the file it names is replaced the safe way, in its own folder.
TEST_F(LexiconOutputTest, ALinkedOutputReplacesTheFileItNames) {
  dir_.Write("words.txt", "house\ntree\n");
  dir_.Write("shared/TALREAL.LEX", "old");
  fs::create_symlink("shared/TALREAL.LEX", dir_ / "TALLINK.LEX");
  const ProgramRun run = Tool("--language=en words.txt TALLINK.LEX");
  EXPECT_EQ(run.exitCode, 0) << run.Said();
  EXPECT_TRUE(fs::is_symlink(dir_ / "TALLINK.LEX"));
  EXPECT_EQ(fs::read_symlink(dir_ / "TALLINK.LEX"), "shared/TALREAL.LEX");
  EXPECT_EQ(Contents("shared/TALREAL.LEX"), LexiconOf("house\ntree\n"));
  EXPECT_EQ(Names(), (std::set<std::string>{"words.txt", "shared", "TALLINK.LEX"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "shared"), fs::directory_iterator()), 1);
}

TEST_F(LexiconOutputTest, OutputsThatAreNoFileAreRefused) {
  dir_.Write("words.txt", "house\n");
  const struct {
    Odd odd;
    const char* reason;
  } cases[] = {
      {Odd::Folder, "it is a directory"},
      {Odd::Socket, "it is a socket"},
      {Odd::Link, "it is a link to a file that does not exist"},  // "victim" is not there
  };
  for (const auto& c : cases) {
    Make(c.odd, "TALODD.LEX");
    const ProgramRun run = Tool("--language=en words.txt TALODD.LEX");
    EXPECT_EQ(run.exitCode, 1) << c.reason;
    EXPECT_NE(run.err.find(std::string("cannot write \"TALODD.LEX\": ") + c.reason),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(Is(c.odd, "TALODD.LEX")) << c.reason;
    EXPECT_EQ(Names(), (std::set<std::string>{"words.txt", "TALODD.LEX"})) << c.reason;
    fs::remove_all(dir_ / "TALODD.LEX");
  }
}

TEST_F(LexiconOutputTest, AnExplanationThatCannotBeWrittenLeavesTheOldLexicon) {
  dir_.Write("words.txt", "house\ntree\n");
  dir_.Write("TALOLD.LEX", "old");
  fs::create_directory(dir_ / "folder");
  for (const std::string explain : {"nowhere/why.txt", "folder"}) {
    const ProgramRun run = Tool("--language=en --explain=" + explain + " words.txt TALOLD.LEX");
    EXPECT_EQ(run.exitCode, 1) << explain;
    EXPECT_NE(run.err.find("cannot write \"" + explain + "\""), std::string::npos) << run.err;
    EXPECT_EQ(Contents("TALOLD.LEX"), "old") << explain;
    EXPECT_EQ(Names(), (std::set<std::string>{"words.txt", "TALOLD.LEX", "folder"})) << explain;
  }
  const ProgramRun run = Tool("--language=en --explain=why.txt words.txt TALOLD.LEX");
  EXPECT_EQ(run.exitCode, 0) << run.Said();
  const std::string why = Contents("why.txt");
  EXPECT_EQ(why.rfind("HOUSE ", 0), 0u) << why;
  EXPECT_NE(why.find("\nTREE "), std::string::npos) << why;
  EXPECT_EQ(Contents("TALOLD.LEX"), LexiconOf("house\ntree\n"));
}

TEST_F(LexiconOutputTest, AByteOrderMarkIsNoPartOfTheFirstWord) {
  const struct {
    std::string list;
    const char* encoding;
  } cases[] = {
      {"\xEF\xBB\xBFhouse\ntree\n", "utf-8"},
      {"\xEF\xBB\xBFhouse\r\ntree\r\n", "utf-8"},
      {"\xEF\xBB\xBFhouse\ntree\n", "latin-1"},
  };
  for (const auto& c : cases) {
    dir_.Write("words.txt", c.list);
    const ProgramRun run =
        Tool(std::string("--language=en --encoding=") + c.encoding + " words.txt TALBOM.LEX");
    EXPECT_EQ(run.exitCode, 0) << run.Said();
    EXPECT_EQ(Contents("TALBOM.LEX"), LexiconOf("house\ntree\n")) << c.encoding;
  }
}

// The list is read a part at a time: lines across the parts' borders, a character cut by one,
// and the number of a bad line far into the file come out as from the whole file.
TEST_F(LexiconOutputTest, ListsLongerThanAReadPartComeOutAsIfReadWhole) {
  std::string list;
  for (std::size_t i = 0; list.size() < 2'300'000; ++i) {
    list += i % 3 == 0 ? "ça" : "é";
    for (std::size_t k = 0, v = i; k < 6; ++k, v /= 16) list += static_cast<char>('a' + v % 16);
    list += i % 2 == 0 ? "\r\n" : "\n";
  }
  list += "zèbre";  // the last line without its line end
  dir_.Write("long.txt", list);
  const ProgramRun run = Tool("--language=fr --truncate long.txt TALLONG.LEX");
  EXPECT_EQ(run.exitCode, 0) << run.Said();
  EXPECT_EQ(Contents("TALLONG.LEX"), LexiconOf(list, "fr", "Français"));

  const std::size_t badAt = list.find('\n', 1'600'000) + 1;
  const std::size_t badLine = std::count(list.begin(), list.begin() + badAt, '\n') + 1;
  list.insert(badAt, "\xFF");
  dir_.Write("long.txt", list);
  const ProgramRun refused = Tool("--language=fr --truncate long.txt TALLONG.LEX");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("\"long.txt\" line " + std::to_string(badLine) + " is not UTF-8"),
            std::string::npos)
      << refused.err;
}

TEST_F(LexiconOutputTest, HelpAndVersionAndTheirFailingOutput) {
  const ProgramRun version = Tool("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "talmero-lexicon 1.0\n");
  const ProgramRun help = Tool("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("usage: talmero-lexicon", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  for (const char* option : {"--help", "--version"}) {
    const ProgramRun full = Wrapped("exec >/dev/full", option);
    EXPECT_EQ(full.exitCode, 1) << option;
    EXPECT_EQ(full.err,
              "talmero-lexicon: error: cannot write the standard output: No space left on device\n")
        << option;
  }
  EXPECT_EQ(Tool("--version=2").exitCode, 2);
}

// The builder's own memory and the address space a sanitizer reserves cannot be told apart.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TALMERO_UNDER_A_SANITIZER 1
#endif

TEST_F(LexiconOutputTest, TooLittleMemoryEndsWithTheMessageAndExitCode1) {
#ifdef TALMERO_UNDER_A_SANITIZER
  GTEST_SKIP() << "a sanitizer's address space does not fit a small limit";
#endif
  const std::string limit = "ulimit -v 24576";  // 24 MiB of address space
  dir_.Write("small.txt", "house\ntree\n");
  dir_.Write("TALMEM.LEX", "old");
  const ProgramRun small = Wrapped(limit, "--language=en small.txt TALSMALL.LEX");
  ASSERT_EQ(small.exitCode, 0) << "a small list fits the limit: " << small.Said();
  // A million different words: about twice the limit.
  dir_.Write("big.txt", ListOf(1'000'000));
  const ProgramRun big = Wrapped(limit, "--language=en --truncate big.txt TALMEM.LEX");
  EXPECT_EQ(big.exitCode, 1) << big.Said();
  EXPECT_EQ(big.err, "talmero-lexicon: error: out of memory reading \"big.txt\"\n");
  EXPECT_EQ(Contents("TALMEM.LEX"), "old");
  EXPECT_EQ(Names(), (std::set<std::string>{"wrapper.sh", "small.txt", "TALSMALL.LEX",
                                            "big.txt", "TALMEM.LEX"}));
}

}  // namespace

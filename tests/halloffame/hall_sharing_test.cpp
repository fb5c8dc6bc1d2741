// Games that share one game directory: started together they keep every entry, a table shared by a
// group of players stays theirs, and a save that cannot have the lock says so and saves all the
// same. Whole runs of the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "hall_fixture.h"
#include "halloffame/hall_line.h"
#include "rules/history.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

// Every cell of the board is an A, so that the first two cells make an accepted word.
constexpr char OneLetterLexicon[] = "*Aish\r\n\"A\r\nAA\r\nAAA\r\n";

// Language, mode and "Ready!", the word AA, the end of the game, the name, the listing, the screen
// after it, and Esc at the end-of-game prompt.
std::string GameWithEntry(const std::string& name) {
  return "key Enter\nkey Enter\nkey Enter\nwait 5\nkey Enter\nkey Right\nkey Enter\nkey Enter\n"
         "wait 3000\ntype " +
         name +
         "\nkey Enter\nwait 2\nkey Enter\nwait 2\n"
         "screenshot after.png\nkey Esc\n";
}

std::string Options(const fs::path& gameDir, const std::string& script) {
  return "--headless --no-mouse --seed=1 --clock=2026-12-24T09:00:00 --game-dir=" +
         gameDir.string() + " --script=" + script;
}

// A game directory with the one-letter word list, the screen's files and an empty table.
void MakeGameDirectory(const TestDirectory& root, const std::string& folder) {
  root.Write(folder + "/TALAAA.LEX", OneLetterLexicon);
  root.CopyGameFiles(GraphicsFiles, folder + "/");
  WriteBytes(root / folder / HallFile, Bytes(HallRecordSize, 0));
}

// The names in the first mode's places of a table file, and the table's size.
std::set<std::string> EasyVexNames(const fs::path& table, std::size_t& size) {
  const Bytes bytes = ReadBytes(table);
  size = bytes.size();
  std::set<std::string> names;
  if (size != HallRecordSize) return names;
  HallOfFameRecord record;
  std::memcpy(&record, bytes.data(), HallRecordSize);
  for (int place = 0; place < 100 && record.score[place] > 0; ++place)
    names.insert(std::string(SlotText(record.name[place])));
  return names;
}

// Temporary files of a save left in a game directory.
int HallOfFameTemps(const fs::path& folder) {
  int temps = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    temps += entry.path().filename().string().starts_with("TALMERO.HSC-");
  return temps;
}

// Children started by fork that all exec their program at the same moment: when the gate opens.
class StartingGate {
 public:
  StartingGate() { EXPECT_EQ(::pipe(gate_), 0); }
  ~StartingGate() { Open(); }

  void Add(const fs::path& program, const std::string& arguments, const fs::path& folder) {
    std::vector<std::string> words{program.string()};
    for (std::size_t at = 0; at < arguments.size();) {
      const std::size_t space = std::min(arguments.find(' ', at), arguments.size());
      words.push_back(arguments.substr(at, space - at));
      at = space + 1;
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string errors = (folder / ("err-" + std::to_string(children_.size()))).string();
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(gate_[1]);
      char nothing = 0;
      while (::read(gate_[0], &nothing, 1) < 0 && errno == EINTR) {
      }
      const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      if (::chdir(folder.c_str()) == 0) ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    children_.push_back({child, errors});
  }

  void Open() {
    if (gate_[1] < 0) return;
    ::close(gate_[1]);
    ::close(gate_[0]);
    gate_[1] = -1;
  }

  // Waits for every child; each one's exit code and what it wrote to standard error.
  std::vector<ProgramRun> Finish() {
    Open();
    std::vector<ProgramRun> runs;
    for (const Child& child : children_) {
      int status = 0;
      while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
      }
      ProgramRun run;
      run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      run.err = ReadFileText(child.errors);
      runs.push_back(run);
    }
    children_.clear();
    return runs;
  }

 private:
  struct Child {
    pid_t pid;
    std::string errors;
  };
  int gate_[2] = {-1, -1};
  std::vector<Child> children_;
};

class SharedHall : public ::testing::Test {
 protected:
  SharedHall() {
    fs::permissions(root_.Path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  TestDirectory root_{"sharing", TestDirectory::Current::Kept};
};

TEST_F(SharedHall, PairsOfGamesStartedTogetherKeepBothEntries) {
  constexpr int Pairs = 100, PairsAtOnce = 25;
  for (int pair = 0; pair < Pairs; ++pair) {
    const std::string folder = "pair" + std::to_string(pair);
    MakeGameDirectory(root_, folder);
    root_.Write(folder + "/first.txt", GameWithEntry("First" + std::to_string(pair)));
    root_.Write(folder + "/second.txt", GameWithEntry("Second" + std::to_string(pair)));
  }
  // Looks at every table while the games play: it is never anything but 21600 bytes.
  std::atomic<bool> playing{true};
  std::atomic<int> looks{0}, wrongSizes{0};
  std::thread watcher([&] {
    while (playing) {
      for (int pair = 0; pair < Pairs; ++pair) {
        struct stat info {};
        const std::string table = root_.In("pair" + std::to_string(pair) + "/" + HallFile);
        if (::stat(table.c_str(), &info) != 0 || info.st_size != HallRecordSize) ++wrongSizes;
      }
      ++looks;
    }
  });
  for (int first = 0; first < Pairs; first += PairsAtOnce) {
    StartingGate gate;
    for (int pair = first; pair < first + PairsAtOnce; ++pair) {
      const fs::path folder = root_ / ("pair" + std::to_string(pair));
      gate.Add(GameFile("talmero"), Options(folder, "first.txt"), folder);
      gate.Add(GameFile("talmero"), Options(folder, "second.txt"), folder);
    }
    for (const ProgramRun& run : gate.Finish()) {
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.err, "");
    }
  }
  playing = false;
  watcher.join();
  EXPECT_GT(looks, 0);
  EXPECT_EQ(wrongSizes, 0) << "a table of another size than 21600 bytes, or none, was seen";
  int kept = 0;
  for (int pair = 0; pair < Pairs; ++pair) {
    std::size_t size = 0;
    const std::set<std::string> names =
        EasyVexNames(root_ / ("pair" + std::to_string(pair)) / HallFile, size);
    EXPECT_EQ(size, HallRecordSize) << "pair " << pair;
    const std::set<std::string> both{"First" + std::to_string(pair),
                                     "Second" + std::to_string(pair)};
    EXPECT_EQ(names, both) << "pair " << pair;
    kept += names == both;
    EXPECT_EQ(HallOfFameTemps(root_ / ("pair" + std::to_string(pair))), 0) << "pair " << pair;
  }
  EXPECT_EQ(kept, Pairs) << "pairs that kept both entries";
}

// Players of a group who share a table; none of them has an account: the numbers are enough.
constexpr gid_t Games = 61000;
const ChildIdentity Ann{61001, 61001, {Games}}, Bert{61002, 61002, {Games}},
    Outsider{61003, 61003, {}};

class GroupHall : public SharedHall {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "playing as other players needs root, to switch users";
    ChildSetup probe;
    probe.as = Ann;
    if (RunProgram("/bin/true", "", root_.Path(), probe).exitCode != 0) {
      GTEST_SKIP() << "this machine does not let root play as another user and group";
    }
    MakeGameDirectory(root_, "game");
    for (const char* player : {"ann", "bert", "outsider"}) {
      root_.Write(std::string("game/") + player + ".txt", GameWithEntry(player));
    }
    // The directory is the group's, without the set-group bit: a new file gets its maker's group.
    ASSERT_EQ(::chown(root_.In("game").c_str(), 0, Games), 0);
    ASSERT_EQ(::chmod(root_.In("game").c_str(), 0777), 0);
  }

  void SetTable(uid_t owner, mode_t mode) {
    ASSERT_EQ(::chown(Table().c_str(), owner, Games), 0);
    ASSERT_EQ(::chmod(Table().c_str(), mode), 0);
  }

  ProgramRun Play(const ChildIdentity& player, const std::string& script) {
    ChildSetup setup;
    setup.as = player;
    return RunProgram(GameFile("talmero"), Options(root_ / "game", script), root_ / "game", setup);
  }

  struct stat TableStat() const {
    struct stat info {};
    EXPECT_EQ(::lstat(Table().c_str(), &info), 0);
    return info;
  }

  std::set<std::string> Names() const {
    std::size_t size = 0;
    std::set<std::string> names = EasyVexNames(Table(), size);
    EXPECT_EQ(size, HallRecordSize);
    return names;
  }

  std::string Table() const { return root_.In("game/" + std::string(HallFile)); }
};

TEST_F(GroupHall, AGroupTableStaysTheGroupsAndTakesEveryMembersEntry) {
  ASSERT_EQ(::chmod(root_.In("game").c_str(), 0770), 0);  // the group's directory alone
  SetTable(Ann.uid, 0660);
  const ProgramRun bert = Play(Bert, "bert.txt");
  EXPECT_EQ(bert.exitCode, 0);
  EXPECT_EQ(bert.err, "");
  EXPECT_EQ(TableStat().st_mode & 07777, 0660u);
  EXPECT_EQ(TableStat().st_gid, Games);
  const ProgramRun ann = Play(Ann, "ann.txt");
  EXPECT_EQ(ann.exitCode, 0);
  EXPECT_EQ(ann.err, "") << "the group's next member saves too";
  EXPECT_EQ(TableStat().st_mode & 07777, 0660u);
  EXPECT_EQ(TableStat().st_gid, Games);
  EXPECT_EQ(Names(), (std::set<std::string>{"ann", "bert"}));
  struct stat lock {};
  ASSERT_EQ(::lstat(root_.In("game/" + std::string(HallLockFile)).c_str(), &lock), 0);
  EXPECT_EQ(lock.st_gid, Games) << "the lock file is the group's as the table is";
  EXPECT_EQ(lock.st_mode & 0777, 0660u);
  struct stat history {};
  ASSERT_EQ(::lstat(root_.In("game/TALMERO.HIS").c_str(), &history), 0);
  EXPECT_EQ(history.st_gid, Games) << "the history is the group's as the table is";
  EXPECT_EQ(history.st_mode & 0777, 0660u);
  EXPECT_EQ(ReadHistory(ReadFileText(root_ / "game/TALMERO.HIS")).entries.size(), 2u);
}

TEST_F(GroupHall, APlayerOutsideTheGroupSavesIntoTheFileAsItIs) {
  SetTable(Ann.uid, 0666);  // everyone may write it, but it stays Ann's and the group's
  const ProgramRun outsider = Play(Outsider, "outsider.txt");
  EXPECT_EQ(outsider.exitCode, 0);
  EXPECT_EQ(outsider.err, "");
  const struct stat after = TableStat();
  EXPECT_EQ(after.st_uid, Ann.uid);
  EXPECT_EQ(after.st_gid, Games);
  EXPECT_EQ(after.st_mode & 07777, 0666u);
  EXPECT_EQ(Names(), (std::set<std::string>{"outsider"}));
  EXPECT_EQ(Play(Bert, "bert.txt").err, "");
  EXPECT_EQ(Names(), (std::set<std::string>{"outsider", "bert"}));
}

TEST_F(SharedHall, ASaveThatCannotHaveTheLockSaysSoAndSavesAllTheSame) {
  MakeGameDirectory(root_, "game");
  root_.Write("game/game.txt", GameWithEntry("Anna"));
  const int held = ::open(root_.In("game/" + std::string(HallLockFile)).c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);  // another game's, that never gives it back
  const auto start = std::chrono::steady_clock::now();
  const ProgramRun run =
      RunProgram(GameFile("talmero"), Options(root_ / "game", "game.txt"), root_ / "game");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::close(held);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "talmero: the Hall of Fame was saved without its lock " +
                         root_.In("game/" + std::string(HallLockFile)) +
                         " (another game held it for 3 seconds): an entry another game saved at "
                         "the same moment may be lost\n");
  EXPECT_GE(seconds, 3.0);
  EXPECT_LT(seconds, 10.0);
  std::size_t size = 0;
  EXPECT_EQ(EasyVexNames(root_ / "game" / HallFile, size), std::set<std::string>{"Anna"});
  const Picture after = ReadIndexedPng(root_ / "game/after.png");
  ASSERT_EQ(after.height, 480);
  int white = 0;  // the line, white over its black shadow, where the unsaved entry's goes
  for (int y = 55; y <= 100; ++y)
    for (int x = 0; x < after.width; ++x) white += after.At(x, y) == 15;
  EXPECT_GT(white, 200);
}

}  // namespace

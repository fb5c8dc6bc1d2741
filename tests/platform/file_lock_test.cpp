// File sharing: temporary files of unique names, a file given another's access, and the lock that
// games hold around a save: waited for, given back by a process that dies, never taken through a
// link or from something that is no plain file, and given back when a run ends in the middle.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "machine_fixture.h"
#include "platform/dos.h"

namespace {

namespace fs = std::filesystem;

// Each test's services on a machine of its own.
class FileSharing : public ::testing::Test {
 protected:
  struct stat Stat(const std::string& name) const {
    // lstat looks at the entry itself and does not follow a link. The empty braces set all fields
    // to zero, so a failed call leaves no stray values.
    struct stat info {};
    EXPECT_EQ(::lstat(scratch_.In(name).c_str(), &info), 0) << name;
    return info;
  }

  // Takes the lock and says how long the try took and with which status it ended.
  int16_t TimeLock(DosLock& lock, uint32_t waitMs, double& seconds) {
    // The steady clock is not moved when the system's time is set, so the measured wait stays
    // true.
    const auto start = std::chrono::steady_clock::now();
    LockFile(lock, scratch_.In("GAME.LCK"), scratch_.In("GAME.HSC"), waitMs);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The time is taken on failure too, which lets the tests tell a refusal at once from a wait
    // that ran out.
    return IOResult();
  }

  // Members are destroyed in reverse order, so the machine goes before the directory that holds
  // its files.
  ScratchDirectory scratch_;
  TestMachine machine_;
};

TEST_F(FileSharing, TemporaryFilesAreNewFilesOfNamesOfTheirOwn) {
  std::set<std::string> names;
  // The mask is fixed so that the mode can be foretold: 0666 without the bits of 022 is 0644. It
  // belongs to the whole process and is put back after the loop.
  const mode_t mask = ::umask(022);
  for (int n = 0; n < 20; ++n) {
    DosFile file;
    std::string name;
    FileCreateTemp(file, scratch_.In("GAME.HSC-"), name);
    ASSERT_EQ(IOResult(), 0);
    EXPECT_EQ(FileWrite(file, "x", 1), 1u);
    FileClose(file);
    EXPECT_TRUE(name.starts_with(scratch_.In("GAME.HSC-"))) << name;
    names.insert(name);
  }
  ::umask(mask);
  // A set keeps equal names once, so 20 entries mean that no name was given twice.
  EXPECT_EQ(names.size(), 20u);
  for (const std::string& name : names) {
    // symlink_status does not follow links, so a link to a plain file would not pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
    EXPECT_EQ(fs::file_size(name), 1u);
    struct stat info {};
    ::stat(name.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0644u) << "a new file's mode, as the umask leaves it";
  }
}

TEST_F(FileSharing, AccessIsCopiedFromTheModelFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may hand a file to other owners and groups";
  struct Case {
    const char* model;  // "file", "missing" or "directory"
    bool copied;
  };
  for (const Case& c : {Case{"file", true}, Case{"missing", false}, Case{"directory", false}}) {
    SCOPED_TRACE(c.model);
    fs::remove_all(scratch_ / "MODEL");
    if (std::string(c.model) == "file") scratch_.Write("MODEL", "m");
    if (std::string(c.model) == "directory") fs::create_directory(scratch_ / "MODEL");
    // The directory gets the same foreign owner and mode as the file, so anything copied from it
    // by mistake would show in the comparison below.
    if (std::string(c.model) != "missing") {
      ASSERT_EQ(::chown(scratch_.In("MODEL").c_str(), 54321, 12345), 0);
      ASSERT_EQ(::chmod(scratch_.In("MODEL").c_str(), 0640), 0);
    }
    DosFile file;
    std::string name;
    FileCreateTemp(file, scratch_.In("NEW-"), name);
    ASSERT_EQ(IOResult(), 0);
    // Taken from the open handle before the copy; the rounds that copy nothing must find the same
    // values afterwards.
    struct stat before {};
    ::fstat(file.handle, &before);
    FileCopyAccess(file, scratch_.In("MODEL"));
    // A model that is missing or is a directory is no error: the file just keeps its own access.
    EXPECT_EQ(IOResult(), 0);
    struct stat after {};
    ::fstat(file.handle, &after);
    FileClose(file);
    if (c.copied) {
      EXPECT_EQ(after.st_uid, 54321u);
      EXPECT_EQ(after.st_gid, 12345u);
      // 07777 takes in the set-id and sticky bits as well as the nine access bits.
      EXPECT_EQ(after.st_mode & 07777, 0640u);
    } else {
      EXPECT_EQ(after.st_uid, before.st_uid);
      EXPECT_EQ(after.st_gid, before.st_gid);
      EXPECT_EQ(after.st_mode, before.st_mode);
    }
  }
}

TEST_F(FileSharing, ALockHeldElsewhereIsWaitedForAndThenGivenUp) {
  DosLock first, second;
  double seconds = 0;
  ASSERT_EQ(TimeLock(first, 1000, seconds), 0);
  EXPECT_TRUE(first.held);
  // Both locks are in one process and still shut each other out, so a lock belongs to the open
  // file and not to the process.
  EXPECT_EQ(TimeLock(second, 1000, seconds), dosLockViolation);
  EXPECT_EQ(FileFailureReason(), "another game held it for 1 second");
  EXPECT_FALSE(second.held);
  // A little under the full second leaves room for rounding in the timing; the upper limit leaves
  // room for a slow machine.
  EXPECT_GE(seconds, 0.95);
  EXPECT_LT(seconds, 3.0);
  UnlockFile(first);
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(TimeLock(second, 1000, seconds), 0) << "given back: had at once";
  EXPECT_LT(seconds, 0.5);
  UnlockFile(second);
}

TEST_F(FileSharing, ALockIsHadAsSoonAsItsHolderGivesItBack) {
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();  // before the lock: a child shares the locks of open files
  if (child == 0) {
    char signal = 0;
    // The byte is sent only once the parent has the lock, so the child's try is bound to meet a
    // held one.
    if (::read(go[0], &signal, 1) != 1) ::_exit(2);
    const auto start = std::chrono::steady_clock::now();
    DosLock waiting;
    LockFile(waiting, scratch_.In("GAME.LCK"), scratch_.In("GAME.HSC"), 5000);
    // The parent holds on for about 0.2 seconds and the child may wait 5. The limit of 2 tells a
    // lock had on release from one had at the end of the wait. _exit then ends the child without
    // destructors and without running the parent's tests.
    const bool soon = std::chrono::steady_clock::now() - start < std::chrono::seconds(2);
    ::_exit(IOResult() == 0 && soon ? 0 : 1);
  }
  ::close(go[0]);
  DosLock held;
  double seconds = 0;
  ASSERT_EQ(TimeLock(held, 0, seconds), 0);
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  ::close(go[1]);
  ::usleep(200'000);
  // The pause of 200000 microseconds before this gives the child time to be waiting already.
  UnlockFile(held);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the waiting game had it at once";
}

TEST_F(FileSharing, TheLockOfAKilledGameIsFree) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    DosLock lock;
    // A wait of 0 makes a single try. The child reports the outcome through the pipe and then
    // sleeps with the lock in hand until it is killed.
    LockFile(lock, scratch_.In("GAME.LCK"), scratch_.In("GAME.HSC"), 0);
    const char held = IOResult() == 0 ? 'y' : 'n';
    (void)::write(ready[1], &held, 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(held, 'y');
  DosLock mine;
  double seconds = 0;
  EXPECT_EQ(TimeLock(mine, 0, seconds), dosLockViolation) << "held by the living game";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // SIGKILL cannot be caught, so no code of the child gave the lock back: the system did so when
  // it closed the dead process's files. waitpid comes first because a try without waiting would
  // fail if the child were still ending.
  EXPECT_EQ(TimeLock(mine, 0, seconds), 0);
  UnlockFile(mine);
}

TEST_F(FileSharing, ALockFileIsMadeWithTheGuardedFileAccess) {
  scratch_.Write("GAME.HSC", "table");
  // With the umask of 022 a new file could not have the group's write bit, so 0660 on the lock
  // file can only have been taken from GAME.HSC.
  ASSERT_EQ(::chmod(scratch_.In("GAME.HSC").c_str(), 0660), 0);
  DosLock lock;
  double seconds = 0;
  const mode_t mask = ::umask(022);
  ASSERT_EQ(TimeLock(lock, 0, seconds), 0);
  ::umask(mask);
  UnlockFile(lock);
  // Looked at after UnlockFile: the lock file stays in place and empty, and only the lock on it is
  // given up.
  EXPECT_EQ(Stat("GAME.LCK").st_mode & 0777, 0660u);
  EXPECT_EQ(fs::file_size(scratch_ / "GAME.LCK"), 0u);
  EXPECT_EQ(scratch_.Read("GAME.HSC"), "table");
}

TEST_F(FileSharing, NoLockIsTakenThroughALinkOrFromWhatIsNoPlainFile) {
  alarm(20);  // a lock file that is a pipe must not hold the test
  for (const char* kind : {"link to a file", "link to nothing", "pipe", "directory"}) {
    SCOPED_TRACE(kind);
    // Clears what the round before left. For a link, remove_all takes away the link and not its
    // target.
    fs::remove_all(scratch_ / "GAME.LCK");
    fs::remove_all(scratch_ / "victim");
    const std::string what = kind;
    if (what == "link to a file") {
      scratch_.Write("victim", "v");
      fs::create_symlink(scratch_ / "victim", scratch_ / "GAME.LCK");
    }
    // victim does not exist here, and opening the link in order to create a file would make it.
    // The check for victim further down shows that this does not happen.
    if (what == "link to nothing") fs::create_symlink(scratch_ / "victim", scratch_ / "GAME.LCK");
    if (what == "pipe") {
      ASSERT_EQ(::mkfifo(scratch_.In("GAME.LCK").c_str(), 0666), 0);
    }
    if (what == "directory") fs::create_directory(scratch_ / "GAME.LCK");
    // Noted before the try, to show that the refused entry was neither removed nor replaced by a
    // plain file.
    const auto type = fs::symlink_status(scratch_ / "GAME.LCK").type();
    DosLock lock;
    double seconds = 0;
    // Two seconds of waiting are allowed, but waiting helps only against another holder; an entry
    // of the wrong kind has to be refused without it.
    EXPECT_NE(TimeLock(lock, 2000, seconds), 0);
    EXPECT_FALSE(lock.held);
    EXPECT_LT(seconds, 0.5) << "refused at once, not waited for";
    EXPECT_EQ(fs::symlink_status(scratch_ / "GAME.LCK").type(), type);
    const bool victimThere = what == "link to a file";
    EXPECT_EQ(fs::exists(fs::symlink_status(scratch_ / "victim")), victimThere);
    if (victimThere) {
      EXPECT_EQ(scratch_.Read("victim"), "v");
    }
  }
  // Takes back the alarm, which would otherwise end the whole test program during a later test.
  alarm(0);
}

TEST_F(FileSharing, ARunThatEndsWhileHoldingTheLockGivesItBack) {
  const std::string name = scratch_.In("GAME.LCK"), guarded = scratch_.In("GAME.HSC");
  EXPECT_EQ(RunHeadless("",
                        [&] {
                          DosLock lock;
                          LockFile(lock, name, guarded, 0);
                          // Halt leaves in the middle, with no UnlockFile. If the lock had not
                          // been had, the program would return normally and the exit code would
                          // not be 7.
                          if (IOResult() == 0) Halt(7);
                        }),
            7);
  DosLock after;
  double seconds = 0;
  // With a wait of 0 this succeeds only if the lock was already free when RunHeadless returned.
  EXPECT_EQ(TimeLock(after, 0, seconds), 0);
  UnlockFile(after);
}

}  // namespace

// DOS files on host files: the read-only attribute, create, short reads, error codes, IOResult,
// the simulated full disk, names that are no file, and links that no write goes through.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "machine_fixture.h"
#include "platform/dos.h"

namespace {

// Each test's file services on a machine of its own, with no disk limit and nothing failed yet.
class DosFiles : public ::testing::Test {
 protected:

  // The default option of permissions() replaces the whole mode, so the file ends as 0444 with no
  // write bit left for owner, group or others.
  void MakeReadOnly(const std::string& name) {
    std::filesystem::permissions(scratch_.In(name),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
  }

  ScratchDirectory scratch_;
  TestMachine machine_;
};

// The refusals must hold even for root, whom the host's permission bits do not stop, so a failing
// host open cannot be their only ground. Code 5 is expected in turn for opening to write, for
// creating over the file and for erasing it.
TEST_F(DosFiles, ReadOnlyFileOpensForReadingButNotForWritingWhoeverRuns) {
  scratch_.Write("LOCKED.HSC", "keep");
  MakeReadOnly("LOCKED.HSC");
  DosFile file;
  FileOpen(file, scratch_.In("LOCKED.HSC"), FileAccess::ReadWrite);
  EXPECT_EQ(IOResult(), 5);
  EXPECT_EQ(file.handle, -1);
  FileCreate(file, scratch_.In("LOCKED.HSC"));
  EXPECT_EQ(IOResult(), 5);
  FileErase(scratch_.In("LOCKED.HSC"));
  EXPECT_EQ(IOResult(), 5);
  // Create is refused before it cuts anything: the contents outlive all three failed calls.
  EXPECT_EQ(scratch_.Read("LOCKED.HSC"), "keep");
  FileOpen(file, scratch_.In("LOCKED.HSC"), FileAccess::ReadOnly);
  EXPECT_EQ(IOResult(), 0);
  char buffer[8] = {};
  EXPECT_EQ(FileRead(file, buffer, sizeof buffer), 4u);  // fewer bytes than asked: no error
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(std::string(buffer, 4), "keep");
  FileClose(file);
  EXPECT_EQ(IOResult(), 0);
}

// The old file has 12 bytes and the new one 3. Size 0 straight after the create shows that the cut
// happens there and not at the first write or the close.
TEST_F(DosFiles, CreateCutsAnExistingFile) {
  scratch_.Write("TALMERO.HSC", "old contents");
  DosFile file;
  FileCreate(file, scratch_.In("TALMERO.HSC"));
  ASSERT_EQ(IOResult(), 0);
  EXPECT_EQ(FileSize(file), 0);
  EXPECT_EQ(FileWrite(file, "new", 3), 3u);
  FileClose(file);
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(scratch_.Read("TALMERO.HSC"), "new");
}

// One call for each code: 2 for a missing file, 3 for a missing directory on the way, 5 for a
// directory opened as a file, 80 for a name already taken, 6 for a handle that is not open.
TEST_F(DosFiles, ErrorCodes) {
  DosFile file;
  FileOpen(file, scratch_.In("MISSING.LEX"), FileAccess::ReadOnly);
  EXPECT_EQ(IOResult(), 2);
  FileOpen(file, scratch_.In("NODIR/MISSING.LEX"), FileAccess::ReadOnly);
  EXPECT_EQ(IOResult(), 3);
  FileOpen(file, scratch_.Dir(), FileAccess::ReadOnly);
  EXPECT_EQ(IOResult(), 5);
  scratch_.Write("THERE", "x");
  FileCreateNew(file, scratch_.In("THERE"));
  EXPECT_EQ(IOResult(), 80);
  DosFile closed;
  // With no buffer and a count of 0 there is nothing to transfer, so the 6 can only come from the
  // handle, which is checked even for an empty read.
  FileRead(closed, nullptr, 0);
  EXPECT_EQ(IOResult(), 6);
}

TEST_F(DosFiles, IOResultReportsTheLastStatusOnceThenZero) {
  DosFile file;
  FileOpen(file, scratch_.In("MISSING"), FileAccess::ReadOnly);
  EXPECT_EQ(IOResult(), 2);
  EXPECT_EQ(IOResult(), 0);
}

TEST_F(DosFiles, FullDiskWritesWhatFitsThenFails) {
  DosFile file;
  FileCreate(file, scratch_.In("FULL"));
  // The limit is set after the create and counts down with the bytes written: 10 - 7 leaves 3, so
  // of the next 9 bytes only "789" fits, and after that not even one.
  SetDiskSpaceLeft(10);
  EXPECT_EQ(FileWrite(file, "0123456", 7), 7u);
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(FileWrite(file, "789abcdef", 9), 3u);
  EXPECT_EQ(IOResult(), 101);
  // The status was read and so cleared just above; this 101 is therefore a new failure and not the
  // old one seen again.
  EXPECT_EQ(FileWrite(file, "x", 1), 0u);
  EXPECT_EQ(IOResult(), 101);
  FileClose(file);
  EXPECT_EQ(scratch_.Read("FULL"), "0123456789");
}

TEST_F(DosFiles, RenameReplacesAndEraseRemoves) {
  scratch_.Write("NEW.TMP", "fresh");
  scratch_.Write("TALMERO.HSC", "stale");
  FileRename(scratch_.In("NEW.TMP"), scratch_.In("TALMERO.HSC"));
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(scratch_.Read("TALMERO.HSC"), "fresh");
  EXPECT_FALSE(FileExists(scratch_.In("NEW.TMP")));
  FileErase(scratch_.In("TALMERO.HSC"));
  EXPECT_EQ(IOResult(), 0);
  EXPECT_FALSE(FileExists(scratch_.In("TALMERO.HSC")));
  // The name is gone by now, so a second erase reports 2, as opening a missing file does.
  FileErase(scratch_.In("TALMERO.HSC"));
  EXPECT_EQ(IOResult(), 2);
}

// Each kind of entry that is no regular file, made under a name.
struct OddEntry {
  const char* kind;
  // A plain function pointer is enough, as the lambdas in the table capture nothing. An entry that
  // links to something makes its target in the same scratch directory first.
  void (*make)(const ScratchDirectory& scratch, const std::string& name);
};

const OddEntry OddEntries[] = {
    {"pipe", [](const ScratchDirectory& s, const std::string& n) { ::mkfifo(s.In(n).c_str(), 0666); }},
    {"link to a pipe",
     [](const ScratchDirectory& s, const std::string& n) {
       ::mkfifo(s.In("pipe").c_str(), 0666);
       std::filesystem::create_symlink(s.In("pipe"), s.In(n));
     }},
    {"directory", [](const ScratchDirectory& s, const std::string& n) { std::filesystem::create_directory(s.In(n)); }},
    {"link to a directory",
     [](const ScratchDirectory& s, const std::string& n) {
       std::filesystem::create_directory(s.In("dir"));
       std::filesystem::create_directory_symlink(s.In("dir"), s.In(n));
     }},
    {"link to a device",
     [](const ScratchDirectory& s, const std::string& n) { std::filesystem::create_symlink("/dev/zero", s.In(n)); }},
};

TEST_F(DosFiles, NamesThatAreNoFileAreRefusedAtOnceAndLeftAsTheyWere) {
  // The default action of SIGALRM ends the whole process, so a hang becomes a failed run after 20
  // seconds.
  alarm(20);  // an open or read that waits on a pipe would hold the test here for ever
  for (const OddEntry& entry : OddEntries) {
    SCOPED_TRACE(entry.kind);
    // Every kind is made under the same name, so each needs an empty directory of its own.
    ScratchDirectory scratch;
    entry.make(scratch, "TALODD.LEX");
    // symlink_status looks at the entry itself and does not follow it. If a create replaced a link
    // by a regular file, the comparison at the end of the round would show it.
    const auto before = std::filesystem::symlink_status(scratch.In("TALODD.LEX")).type();
    for (FileAccess access : {FileAccess::ReadOnly, FileAccess::ReadWrite}) {
      DosFile file;
      FileOpen(file, scratch.In("TALODD.LEX"), access);
      EXPECT_EQ(IOResult(), 5);
      EXPECT_EQ(file.handle, -1);
    }
    DosFile file;
    FileCreate(file, scratch.In("TALODD.LEX"));
    EXPECT_EQ(IOResult(), 5);
    EXPECT_EQ(file.handle, -1);
    EXPECT_EQ(std::filesystem::symlink_status(scratch.In("TALODD.LEX")).type(), before);
  }
  // Cancels the pending alarm, which would otherwise strike a later test in the same process.
  alarm(0);
}

TEST_F(DosFiles, NoWriteGoesThroughALink) {
  scratch_.Write("TARGET", "keep");
  std::filesystem::create_symlink(scratch_.In("TARGET"), scratch_.In("LINK"));
  std::filesystem::create_symlink(scratch_.In("NOWHERE"), scratch_.In("DANGLING"));
  DosFile file;
  FileOpen(file, scratch_.In("LINK"), FileAccess::ReadWrite);
  // Opening a link for reading and writing succeeds; the refusal comes only with the first write,
  // which takes 0 bytes and reports 5.
  ASSERT_EQ(IOResult(), 0);  // it reads the file it points to
  char buffer[4] = {};
  EXPECT_EQ(FileRead(file, buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "keep");
  EXPECT_EQ(FileWrite(file, "lost", 4), 0u);
  EXPECT_EQ(IOResult(), 5);
  FileClose(file);
  FileCreate(file, scratch_.In("LINK"));
  EXPECT_EQ(IOResult(), 5);
  // The link itself counts as an existing name, hence 80 although its target is missing. Had the
  // create followed the link, NOWHERE would now exist.
  FileCreateNew(file, scratch_.In("DANGLING"));
  EXPECT_EQ(IOResult(), 80);
  EXPECT_FALSE(std::filesystem::exists(scratch_.In("NOWHERE")));
  std::filesystem::permissions(scratch_.In("TARGET"), std::filesystem::perms::owner_read);
  FileErase(scratch_.In("LINK"));  // the link goes, even to a read-only file; the file stays
  EXPECT_EQ(IOResult(), 0);
  // is_symlink tests the entry itself, so it would still find a link left behind, whatever became
  // of its target.
  EXPECT_FALSE(std::filesystem::is_symlink(scratch_.In("LINK")));
  EXPECT_EQ(scratch_.Read("TARGET"), "keep");
}

}  // namespace

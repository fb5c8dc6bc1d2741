// Files a back end holds only in part (the page's word lists): the rest is asked for before a
// file's size is taken and when a read reaches the end of what is there, and only then; a rest
// that could not be brought is a network error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "machine_fixture.h"
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/machine_state.h"

namespace {

constexpr char Head[] = "*Deutsch\r\n";
constexpr char Rest[] = "\"AABBC\r\nWORT\r\n";

// What the back end holds of the file, and how often it was asked for more.
struct PartialFile {
  std::string path;
  bool fills = true;
  int asked = 0;
  bool fails = false;  // the host could not bring the rest
};

// A back end that holds the file's first line only and appends the rest at the first ask.
class PartialFileBackend : public Backend {
 public:
  explicit PartialFileBackend(PartialFile& file) : file_(file) {}
  void Poll(PollKind) override {}
  void StartTicks() override {}
  void StopTicks() override {}
  FillOutcome FillFile(int, std::string& failure) override {
    ++file_.asked;
    if (file_.fails) {
      failure = "the server answered 404 (Not Found)";
      return FillOutcome::Failed;
    }
    if (!file_.fills || file_.asked > 1) return FillOutcome::Whole;
    const int fd = ::open(file_.path.c_str(), O_WRONLY | O_APPEND);
    const bool written = fd >= 0 && ::write(fd, Rest, sizeof Rest - 1) == sizeof Rest - 1;
    if (fd >= 0) ::close(fd);
    return written ? FillOutcome::Filled : FillOutcome::Whole;
  }

 private:
  PartialFile& file_;
};

class PartialFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.Write("TALDEU.LEX", Head);
    partial_ = {scratch_.In("TALDEU.LEX"), true, 0, false};
  }

  int Run(const ProgramEntry& program) {
    Machine machine{MachineOptions{}};
    machine.backend = std::make_unique<PartialFileBackend>(partial_);
    return RunProgramOn(machine, program);
  }

  // One read of 64 bytes, more than the file holds whole; no error either way.
  std::string ReadMoreThanHeld() {
    std::string got(64, '\0');
    EXPECT_EQ(Run([&] {
                DosFile file;
                FileOpen(file, partial_.path, FileAccess::ReadOnly);
                got.resize(FileRead(file, got.data(), 64));
                EXPECT_EQ(IOResult(), 0);
                FileClose(file);
              }),
              0);
    return got;
  }

  ScratchDirectory scratch_;
  PartialFile partial_;
};

TEST_F(PartialFileTest, ReadingWithinTheHeldBytesAsksForNothing) {
  std::string got(4, '\0');
  ASSERT_EQ(Run([&] {
              DosFile file;
              FileOpen(file, partial_.path, FileAccess::ReadOnly);
              got.resize(FileRead(file, got.data(), 4));
              FileClose(file);
            }),
            0);
  EXPECT_EQ(got, "*Deu");
  EXPECT_EQ(partial_.asked, 0);
}

TEST_F(PartialFileTest, TheSizeIsTakenOfTheWholeFile) {
  int32_t size = -1;
  std::string got(64, '\0');
  ASSERT_EQ(Run([&] {
              DosFile file;
              FileOpen(file, partial_.path, FileAccess::ReadOnly);
              size = FileSize(file);
              got.resize(FileRead(file, got.data(), static_cast<uint32_t>(size)));
              FileClose(file);
            }),
            0);
  EXPECT_EQ(size, static_cast<int32_t>(sizeof Head + sizeof Rest - 2));
  EXPECT_EQ(got, std::string(Head) + Rest);
}

TEST_F(PartialFileTest, AReadPastTheHeldBytesGoesOnWithTheRest) {
  EXPECT_EQ(ReadMoreThanHeld(), std::string(Head) + Rest);
}

TEST_F(PartialFileTest, ABackEndThatBringsNothingLeavesAShortRead) {
  partial_.fills = false;
  EXPECT_EQ(ReadMoreThanHeld(), Head);
  EXPECT_EQ(partial_.asked, 1);
}

TEST_F(PartialFileTest, ARestThatCannotBeBroughtIsANetworkError) {
  partial_.fails = true;
  int32_t size = 0;
  int16_t sizeStatus = 0, readStatus = 0, closeStatus = -1;
  std::string reason, got(64, '\0');
  ASSERT_EQ(Run([&] {
              DosFile file;
              FileOpen(file, partial_.path, FileAccess::ReadOnly);
              size = FileSize(file);
              sizeStatus = IOResult();
              reason = FileFailureReason();
              got.resize(FileRead(file, got.data(), 64));
              readStatus = IOResult();
              FileClose(file);
              closeStatus = IOResult();
            }),
            0);
  EXPECT_EQ(size, -1);
  EXPECT_EQ(sizeStatus, dosNetworkError);
  EXPECT_EQ(reason, "the server answered 404 (Not Found)");
  EXPECT_EQ(got, Head) << "what is held is read all the same";
  EXPECT_EQ(readStatus, dosNetworkError);
  EXPECT_EQ(closeStatus, 0);
}

}  // namespace

// The headless script: parse errors that name the line, the script read a line at a time as it is
// played, and how its steps come out one per poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "machine_fixture.h"
#include "platform/bios.h"
#include "platform/script.h"

namespace {

// A script's bytes as a pipe gives them: a few at a time, with a count of what was taken.
class PipedText : public ScriptInput {
 public:
  PipedText(std::string text, size_t piece, size_t* taken = nullptr)
      : text_(std::move(text)), piece_(piece), taken_(taken) {}
  long Read(char* buffer, size_t room) override {
    const size_t count = std::min({room, piece_, text_.size() - at_});
    std::memcpy(buffer, text_.data() + at_, count);
    at_ += count;
    if (taken_ != nullptr) *taken_ = at_;
    return static_cast<long>(count);
  }
  std::string CannotRead() const override { return "cannot read"; }

 private:
  std::string text_;
  size_t piece_, at_ = 0;
  size_t* taken_;
};

// An endless script: the same line for ever, counting the bytes taken.
class EndlessScript : public ScriptInput {
 public:
  EndlessScript(std::string line, size_t& taken) : line_(std::move(line)), taken_(taken) {}
  long Read(char* buffer, size_t room) override {
    for (size_t i = 0; i < room; ++i) buffer[i] = line_[(taken_ + i) % line_.size()];
    taken_ += room;
    return static_cast<long>(room);
  }
  std::string CannotRead() const override { return "cannot read"; }

 private:
  std::string line_;
  size_t& taken_;
};

// Every command of a script, or its first error.
std::vector<ScriptCommand> Commands(std::unique_ptr<ScriptInput> input, std::string& error) {
  ScriptReader reader(std::move(input));
  std::vector<ScriptCommand> commands;
  for (ScriptCommand command; reader.Next(command, error);) commands.push_back(command);
  return commands;
}

std::vector<ScriptCommand> Commands(const std::string& text, std::string& error) {
  return Commands(ScriptTextInput(text), error);
}

std::string FirstError(const std::string& text) {
  std::string error;
  Commands(text, error);
  return error;
}

// A headless run on a machine of its own that reads its script from input as it plays.
int RunReading(std::unique_ptr<ScriptInput> input, const ProgramEntry& program, std::string& errors) {
  Machine machine{MachineOptions{}};
  machine.backend = CreateHeadlessBackend(machine, ScriptReader(std::move(input)), "");
  ::testing::internal::CaptureStderr();
  const int exitCode = RunProgramOn(machine, program);
  errors = ::testing::internal::GetCapturedStderr();
  return exitCode;
}

// A script that must be refused and the complete message expected for it; the test compares for
// equality, so a change of wording has to be made here too.
struct BadScript {
  std::string script;
  std::string message;
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, NameTheLine) { EXPECT_EQ(FirstError(GetParam().script), GetParam().message); }

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(
        BadScript{"# a comment\n\nwait 2\nkey Enter\nkey a\nwait 1\nkey Foo\n", "script line 7: unknown key 'Foo'"},
        BadScript{"jump 3\n", "script line 1: unknown command 'jump'"},
        BadScript{"wait x\n", "script line 1: bad number 'x'"},
        BadScript{"wait -4\n", "script line 1: bad number '-4'"},
        BadScript{"wait 99999999999\n", "script line 1: bad number '99999999999'"},
        BadScript{"key\n", "script line 1: key without a name"},
        BadScript{"key ab\n", "script line 1: unknown key 'ab'"},
        BadScript{"key Alt+5\n", "script line 1: unknown key 'Alt+5'"},
        BadScript{"key \xE2\x82\xAC\n", "script line 1: unknown key '\xE2\x82\xAC'"},
        BadScript{"key code 0\n", "script line 1: bad key code '0' (1 to 511)"},
        BadScript{"key code 512\n", "script line 1: bad key code '512' (1 to 511)"},
        BadScript{"key Enter now\n", "script line 1: unexpected 'now'"},
        BadScript{"mouse move 1\n", "script line 1: missing number"},
        BadScript{"mouse move 1 y\n", "script line 1: bad number 'y'"},
        BadScript{"mouse press left\n", "script line 1: unknown mouse action 'press' (move, down or up)"},
        BadScript{"click both\n", "script line 1: unknown button 'both' (left, right or middle)"},
        BadScript{"screenshot\n", "script line 1: screenshot without a file name"},
        BadScript{"quit\nquit 2\n", "script line 2: unexpected '2'"},
        BadScript{"wait 1\n#" + std::string(65536, 'x') + "\n", "script line 2: longer than 65536 bytes"},
        BadScript{"\xEF\xBB\xBF#" + std::string(65536, 'x') + "\n", "script line 1: longer than 65536 bytes"},
        // A byte-order mark is skipped before the first line only.
        BadScript{"\xEF\xBB\xBFwait 1\n\xEF\xBB\xBFwait 1\n", "script line 2: unknown command '\xEF\xBB\xBFwait'"},
        BadScript{"key " + std::string(100, 'x') + "\n",
                  "script line 1: unknown key '" + std::string(77, 'x') + "...'"}));

TEST(Script, LineOfTheLongestLengthIsFine) {
  for (const std::string& start : {std::string(), std::string("\xEF\xBB\xBF")}) {
    EXPECT_EQ(FirstError(start + "#" + std::string(65535, 'x') + "\r\nwait 1\n"), "");
  }
}

TEST(Script, ALineTooLongIsRefusedBeforeItIsReadToTheEnd) {
  size_t taken = 0;
  std::string error;
  const std::string tooLong = "wait 1\nwait 2\n" + std::string(65537, 'x') + std::string(4'000'000, 'y') + "\n";
  EXPECT_EQ(Commands(std::make_unique<PipedText>(tooLong, 100'000, &taken), error).size(), 2u);
  EXPECT_EQ(error, "script line 3: longer than 65536 bytes");
  EXPECT_LT(taken, 300'000u);
}

TEST(Script, FileThatCannotBeReadIsNamed) {
  ScratchDirectory scratch;
  std::string error;
  EXPECT_EQ(OpenScriptFile(scratch.Dir(), error), nullptr);
  EXPECT_EQ(error, "--script: cannot read '" + scratch.Dir() + "'");
  EXPECT_EQ(OpenScriptFile(scratch.In("missing.txt"), error), nullptr);
  EXPECT_EQ(error, "--script: cannot read '" + scratch.In("missing.txt") + "'");
  scratch.Write("fine.txt", "wait 1\nquit\n");
  std::unique_ptr<ScriptInput> file = OpenScriptFile(scratch.In("fine.txt"), error);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Commands(std::move(file), error).size(), 2u);
  EXPECT_EQ(error, "");
}

TEST(Script, CommentsBlankLinesLineEndsAndAByteOrderMarkAreSkipped) {
  std::string error;
  const std::vector<ScriptCommand> commands =
      Commands("\xEF\xBB\xBF# start\r\n\r\n   \n  wait 5\r\nkey Enter\r\n", error);
  ASSERT_EQ(commands.size(), 2u) << error;
  EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Wait);
  EXPECT_EQ(commands[0].ticks, 5u);
  EXPECT_EQ(commands[0].line, 4);
  EXPECT_EQ(commands[1].key.character, 13);
  EXPECT_EQ(commands[1].line, 5);
  ASSERT_EQ(Commands("\xEF\xBB\xBFkey a", error).size(), 1u) << error;
}

// However the bytes come (one at a time, lines cut anywhere), the commands are the same.
TEST(Script, PiecesOfAnySizeGiveTheSameCommands) {
  const std::string script = "\xEF\xBB\xBFkey Enter\r\ntype H\xC3\xA4 yo \n\n# note\nclick right\nwait 0\n"
                             "mouse move -3 +4\nscreenshot a b.png\nkey code 328\nquit";
  std::string error;
  const std::vector<ScriptCommand> whole = Commands(script, error);
  ASSERT_EQ(whole.size(), 8u) << error;
  EXPECT_EQ(whole[1].text, "H\x84 yo ");
  EXPECT_EQ(whole[5].text, "a b.png");
  const std::vector<uint64_t> polls = {1, 6, 2, 0, 1, 1, 1, 1};
  for (size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(PollsOf(whole[i]), polls[i]) << i;
  for (size_t piece : {1, 2, 3, 7, 64}) {
    const std::vector<ScriptCommand> piped = Commands(std::make_unique<PipedText>(script, piece), error);
    ASSERT_EQ(piped.size(), whole.size()) << piece;
    for (size_t i = 0; i < whole.size(); ++i) {
      EXPECT_EQ(piped[i].kind, whole[i].kind);
      EXPECT_EQ(piped[i].line, whole[i].line);
      EXPECT_EQ(piped[i].text, whole[i].text);
      EXPECT_EQ(piped[i].key.scanCode, whole[i].key.scanCode);
    }
  }
}

// An endless script plays as it comes: the run takes no more of it than a line and a buffer
// beyond what it played, and a type line's keys are not spread out in memory first.
TEST(Script, AnEndlessScriptIsReadAsItIsPlayed) {
  size_t taken = 0;
  std::string errors, typed;
  const int exitCode = RunReading(std::make_unique<EndlessScript>("type Hi yo\n", taken), [&] {
    for (int n = 0; n < 10'000; ++n) typed += static_cast<char>(ReadKey());
  }, errors);
  EXPECT_EQ(exitCode, 0) << errors;
  EXPECT_EQ(typed.substr(0, 10), "Hi yoHi yo");
  EXPECT_EQ(typed.size(), 10'000u);
  EXPECT_LT(taken, 2'000 * 11 + 200'000u);
}

// A script read as it is played (a pipe) is checked as it goes: the lines before a bad one are
// carried out, and the bad one ends the run with the message that names it.
TEST(Script, BadLineOfAScriptReadAsItIsPlayedEndsTheRunWhenItIsReached) {
  std::string errors;
  std::string keys;
  const int exitCode = RunReading(std::make_unique<PipedText>("key a\nkey b\nfly away\nkey c\n", 3), [&] {
    for (;;) keys += static_cast<char>(ReadKey());
  }, errors);
  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(keys, "ab");
  EXPECT_EQ(errors, "talmero: script line 3: unknown command 'fly'\n");
}

// The blank at the end of the line is typed too, which makes six characters. The program returns
// after six reads; one more would find the script used up and the exit code would not be 0.
TEST(Script, TypeIsOneStepPerCharacterBlanksIncluded) {
  std::string typed;
  int exitCode = RunHeadless("type Hi yo \n", [&] {
    for (int n = 0; n < 6; ++n) typed += static_cast<char>(ReadKey());
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(typed, "Hi yo ");
}

// The whole script is parsed before anything is played, so the good first line does not let the
// program start.
TEST(Script, BadScriptEndsTheRunBeforeTheProgramStarts) {
  bool started = false;
  RunResult result = RunHeadlessCapturing("wait 1\nkey Foo\n", [&] { started = true; });
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_FALSE(started);
  EXPECT_NE(result.errors.find("script line 2: unknown key 'Foo'"), std::string::npos) << result.errors;
}

// The tick count starts at 9 so that the 0 must come from the run. The key is there at once, with
// no tick delivered before it.
TEST(Script, ZeroWaitTakesNoPoll) {
  int key = 0;
  uint64_t ticks = 9;
  RunHeadless("wait 0\nkey q\n", [&] {
    key = ReadKey();
    ticks = TicksDelivered();
  });
  EXPECT_EQ(key, 'q');
  EXPECT_EQ(ticks, 0u);
}

}  // namespace

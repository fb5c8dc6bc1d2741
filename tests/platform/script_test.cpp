// The headless script: parse errors that name the line, and how its steps come out one per poll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine_fixture.h"
#include "platform/bios.h"
#include "platform/script.h"

namespace {

// A script that must be refused and the complete message expected for it; the test compares for
// equality, so a change of wording has to be made here too.
struct BadScript {
  std::string script;
  std::string message;
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, NameTheLine) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(ParseScript(GetParam().script, steps, error));
  EXPECT_EQ(error, GetParam().message);
}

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
        BadScript{"key " + std::string(100, 'x') + "\n",
                  "script line 1: unknown key '" + std::string(77, 'x') + "...'"}));

// '#' and 65535 more bytes make exactly 65536, the longest line allowed. The carriage return would
// be one byte more, so the line end is not counted.
TEST(Script, LineOfTheLongestLengthIsFine) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(ParseScript("#" + std::string(65535, 'x') + "\r\nwait 1\n", steps, error)) << error;
}

TEST(Script, FileWithALineTooLongIsRefusedBeforeItIsReadToTheEnd) {
  ScratchDirectory scratch;
  const std::string tooLong = "wait 1\nwait 2\n" + std::string(65537, 'x') + std::string(4'000'000, 'y') + "\n";
  scratch.Write("long.txt", tooLong);
  std::string text, error;
  EXPECT_FALSE(ReadScriptFile(scratch.In("long.txt"), text, error));
  EXPECT_EQ(error, "script line 3: longer than 65536 bytes");
  // The bound is well above the line limit, so the reader may go past it by some blocks, but far
  // below the size of the file.
  EXPECT_LT(text.size(), 200'000u);
  scratch.Write("fine.txt", "wait 1\nquit\n");
  EXPECT_TRUE(ReadScriptFile(scratch.In("fine.txt"), text, error)) << error;
  // The same string held part of the refused file before, so a successful read must replace the
  // text and not add to it.
  EXPECT_EQ(text, "wait 1\nquit\n");
  // A directory stands in for a path that exists but cannot be read as a script.
  EXPECT_FALSE(ReadScriptFile(scratch.Dir(), text, error));
  EXPECT_TRUE(error.starts_with("--script: cannot read '")) << error;
}

TEST(Script, CommentsBlankLinesAndLineEndsAreSkipped) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseScript("# start\r\n\r\n   \n  wait 5\r\nkey Enter\r\n", steps, error)) << error;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Wait);
  EXPECT_EQ(steps[0].ticks, 5u);
  EXPECT_EQ(steps[0].line, 4);
  EXPECT_EQ(steps[1].key.character, 13);
  EXPECT_EQ(steps[1].line, 5);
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

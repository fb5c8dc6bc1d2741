// The BIOS keyboard on the headless machine: the 15-key buffer, extended keys, the PC key codes of
// script key names, and the break key.
#include <gtest/gtest.h>

#include <vector>

#include "machine_fixture.h"
#include "platform/bios.h"
#include "platform/pc_keys.h"

namespace {

// The bytes ReadKey gives for one key: the character, or 0 and the scan code.
std::vector<int> ReadOneKey() {
  uint8_t first = ReadKey();
  // The second read happens only after a 0; after an ordinary character it would take the next key
  // or wait for one.
  if (first != 0) return {first};
  return {0, ReadKey()};
}

TEST(Keyboard, BufferHoldsFifteenKeysAndLosesTheSixteenth) {
  std::vector<int> read;
  int exitCode = RunHeadless("type abcdefghijklmnop\nkey Enter\n", [&] {
    // The polls let the script type ahead without anything leaving the buffer, so the letter p
    // arrives when 15 keys are already held.
    for (int poll = 0; poll < 16; ++poll) KeyPressed();  // all 16 keys typed, none read
    for (int n = 0; n < 16; ++n) read.push_back(ReadKey());
  });
  EXPECT_EQ(exitCode, 0);
  std::vector<int> expected;
  for (char c = 'a'; c <= 'o'; ++c) expected.push_back(c);
  expected.push_back(13);  // 'p' was lost; the next key read waits for Enter
  EXPECT_EQ(read, expected);
}

TEST(Keyboard, KeyPressedLeavesTheKeyBuffered) {
  std::vector<bool> pressed;
  int first = 0;
  RunHeadless("key x\nwait 1\n", [&] {
    pressed.push_back(KeyPressed());
    pressed.push_back(KeyPressed());
    first = ReadKey();
  });
  // Two polls in a row answer true and the read still gets x, so polling does not consume the key.
  EXPECT_EQ(pressed, (std::vector<bool>{true, true}));
  EXPECT_EQ(first, 'x');
}

struct KeyCase {
  const char* command;
  // What ReadOneKey returns: one character, or 0 followed by the scan code.
  std::vector<int> bytes;
};

class ScriptKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ScriptKeys, ReadAsThePcKeyboardGivesThem) {
  std::vector<int> read;
  int exitCode = RunHeadless(std::string(GetParam().command) + "\n", [&] { read = ReadOneKey(); });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(read, GetParam().bytes);
}

// Codes from 256 up stand for extended keys, with the scan code in the low byte: 288 - 256 = 32,
// the same bytes as Alt+D. Ctrl with a letter gives its place in the alphabet, so A is 1 and z is
// 26, in either case. Letters outside ASCII arrive as code page 437 bytes, such as 0x84 for ä.
INSTANTIATE_TEST_SUITE_P(
    Names, ScriptKeys,
    ::testing::Values(KeyCase{"key Enter", {13}}, KeyCase{"key Esc", {27}}, KeyCase{"key Space", {32}},
                      KeyCase{"key Backspace", {8}}, KeyCase{"key Tab", {9}},
                      KeyCase{"key Up", {0, 0x48}}, KeyCase{"key Down", {0, 0x50}},
                      KeyCase{"key Left", {0, 0x4B}}, KeyCase{"key Right", {0, 0x4D}},
                      KeyCase{"key Home", {0, 0x47}}, KeyCase{"key End", {0, 0x4F}},
                      KeyCase{"key PgUp", {0, 0x49}}, KeyCase{"key PgDn", {0, 0x51}},
                      KeyCase{"key Ins", {0, 0x52}}, KeyCase{"key Del", {0, 0x53}},
                      KeyCase{"key F1", {0, 0x3B}}, KeyCase{"key F10", {0, 0x44}},
                      KeyCase{"key F11", {0, 0x85}}, KeyCase{"key F12", {0, 0x86}},
                      KeyCase{"key Alt+D", {0, 32}}, KeyCase{"key Alt+q", {0, 0x10}},
                      KeyCase{"key Alt+M", {0, 0x32}}, KeyCase{"key Ctrl+A", {1}},
                      KeyCase{"key Ctrl+z", {26}}, KeyCase{"key a", {'a'}}, KeyCase{"key Z", {'Z'}},
                      KeyCase{"key 5", {'5'}}, KeyCase{"key #", {'#'}}, KeyCase{"key ä", {0x84}},
                      KeyCase{"key ß", {0xE1}}, KeyCase{"key code 65", {65}},
                      KeyCase{"key code 255", {255}}, KeyCase{"key code 256", {0, 0}},
                      KeyCase{"key code 288", {0, 32}}, KeyCase{"key code 511", {0, 255}},
                      KeyCase{"type é", {0x82}}));

TEST(Keyboard, TypedCharactersCarryTheScanCodeOfTheirKey) {
  struct Case {
    uint8_t character, scanCode;
  };
  // The scan code names the key, not the character, so Q has 0x10 just as Alt+q does in the table
  // above. A character without a key of its own, such as 0x84, gets 0.
  for (Case c : {Case{'a', 0x1E}, Case{'Q', 0x10}, Case{'p', 0x19}, Case{'l', 0x26}, Case{'z', 0x2C},
                 Case{'M', 0x32}, Case{'1', 0x02}, Case{'0', 0x0B}, Case{' ', 0x39}, Case{'?', 0x35},
                 Case{0x84, 0x00}}) {
    PcKey key = TypedKey(c.character);
    EXPECT_EQ(key.character, c.character);
    EXPECT_EQ(key.scanCode, c.scanCode) << "character " << int(c.character);
  }
}

TEST(Keyboard, CtrlBreakEndsTheRunAtTheNextKeyRead) {
  std::vector<int> read;
  bool pressedAfterBreak = false;
  int exitCode = RunHeadless("key a\nkey Ctrl+Break\nkey b\n", [&] {
    read.push_back(ReadKey());
    pressedAfterBreak = KeyPressed();  // the break key comes in here
    // This read ends the run before it returns, so nothing is pushed and the b in the script is
    // never seen; read keeps only the a.
    read.push_back(ReadKey());
  });
  EXPECT_EQ(exitCode, 255);
  EXPECT_TRUE(pressedAfterBreak);
  EXPECT_EQ(read, std::vector<int>{'a'});
}

TEST(Keyboard, CtrlBreakWhileWaitingInAKeyRead) {
  // Here the read is already waiting on an empty buffer when the break key comes. If the break
  // were ignored, b would satisfy the read and the exit code would not be 255.
  int exitCode = RunHeadless("wait 2\nkey Ctrl+Break\nkey b\n", [] { ReadKey(); });
  EXPECT_EQ(exitCode, 255);
}

}  // namespace

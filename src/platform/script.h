// The input script of a headless run: its commands, parsed into the steps that the polls carry out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc_keys.h"

struct ScriptStep {
  enum class Kind { Key, CtrlBreak, MouseMove, MouseDown, MouseUp, Wait, Screenshot, Quit };
  Kind kind = Kind::Quit;
  int line = 0;             // the script line it comes from
  PcKey key{};              // Key
  int dx = 0, dy = 0;       // MouseMove
  uint16_t button = 0;      // MouseDown, MouseUp: the button's bit
  uint32_t ticks = 0;       // Wait
  std::string file;         // Screenshot
};

// Lines longer than this many bytes make a script bad.
constexpr size_t LongestScriptLine = 65536;

// Parses a whole script (UTF-8). On an error returns false with a message that names the line,
// such as "script line 7: unknown key 'Foo'"; what it quotes of the line is short and escaped.
bool ParseScript(std::string_view text, std::vector<ScriptStep>& steps, std::string& error);

// Reads a script file whole; false with the message when it cannot be read or holds a line too
// long (that line is not read to its end).
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);

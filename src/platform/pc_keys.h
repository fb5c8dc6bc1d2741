// The keys of the PC keyboard as the BIOS reports them (character and scan code), by name and by
// typed character; shared by the headless scripts and the window.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

struct PcKey {
  uint8_t character;
  uint8_t scanCode;
};

struct NamedPcKey {
  std::string_view name;
  PcKey key;
};

// Enter, Esc, Space, Backspace, Tab, the cursor block and F1 to F12.
extern const NamedPcKey NamedPcKeys[];
extern const int NamedPcKeyCount;

// A named key (case-insensitive), an Alt+letter or Ctrl+letter combination; nothing for others.
std::optional<PcKey> PcKeyByName(std::string_view name);
// The scan code of a letter's key (either case), 0 for anything else.
uint8_t LetterScanCode(char letter);
PcKey AltLetterKey(char letter);   // character 0, the letter's scan code
PcKey CtrlLetterKey(char letter);  // the control character, the letter's scan code
// A typed character of code page 437: that character with the scan code of its key on a US
// keyboard, 0 when no single key gives it.
PcKey TypedKey(uint8_t character);

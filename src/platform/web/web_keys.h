// The page's keyboard seen as a PC keyboard: DOM key events to the BIOS's character and scan code.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/pc_keys.h"

// The modifier state of a DOM key event, as bits.
enum WebKeyModifier : uint8_t {
  WebShift = 1,
  WebCtrl = 2,
  WebAlt = 4,
  WebAltGraph = 8,  // AltGr: types characters; some systems report it as Ctrl+Alt as well
  WebMeta = 16,
};

struct WebKeyAction {
  enum Kind { Nothing, Key, CtrlBreak };
  Kind kind = Nothing;
  PcKey key{0, 0};
};

// What a DOM keydown means to the game. key is KeyboardEvent.key (a key name such as "ArrowUp",
// or the typed character in UTF-8), code is KeyboardEvent.code (the key's place, such as "KeyA").
// Enter, Esc, Backspace, Tab, the cursor and editing keys, F1..F11, Ctrl+letter and Alt+letter (by
// the letter of the player's layout), Ctrl+Break, and typed characters of code page 437, German
// umlauts and ß included. F12 and keys the code page lacks give Nothing.
WebKeyAction TranslateWebKey(std::string_view key, std::string_view code, uint8_t modifiers);

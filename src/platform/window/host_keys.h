// The host keyboard seen as a PC keyboard: SDL keys to the BIOS's character and scan code bytes.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/pc_keys.h"

struct HostKeyAction {
  enum Kind { Nothing, Key, CtrlBreak, Screenshot, ToggleFullScreen };
  Kind kind = Nothing;
  PcKey key{0, 0};  // for Key: the character (0 for an extended key) and the scan code
};

// What a key press means, for the keys that bring no typed text: Enter, Esc, Backspace, Tab, the
// cursor and editing keys (also the keypad's with Num Lock off), F1..F11, Ctrl+letter and
// Alt+letter, Ctrl+Break, and the window's own hot keys F12 (screenshot) and Alt+Enter (full
// screen). Printable characters come as typed text instead; they give Nothing here.
HostKeyAction TranslateKeyDown(SDL_Scancode key, SDL_Keycode symbol, uint16_t modifiers);

// Typed text counts unless Ctrl or the left Alt is held: then the key press was a combination.
// The right Alt is AltGr on many layouts and types characters.
bool TypedTextAllowed(uint16_t modifiers);

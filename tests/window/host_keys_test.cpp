// Host key presses as PC keys: the character and scan code the BIOS would give for each.
#include "platform/window/host_keys.h"

#include <gtest/gtest.h>

namespace {

// SDL's modifier state is a bit mask that holds the lock keys too, so Num Lock reaches the
// translation the same way as Shift or Ctrl.
constexpr uint16_t NumLock = KMOD_NUM;

// One key press and the action it must give. The last two fields are compared only when kind is
// Key; the other rows fill them with 0.
struct Case {
  const char* what;
  // The place on the keyboard, while symbol is what the layout puts there. They differ in the
  // German Ctrl+Z row: place Y, symbol z, and the expected 26 and 44 are those of the plain Ctrl+Z
  // row, so the symbol decides for letters.
  SDL_Scancode key;
  SDL_Keycode symbol;
  // Left and right keys have separate bits, and for Alt the side matters: with Q, KMOD_LALT gives
  // a key and KMOD_RALT gives none.
  uint16_t modifiers;
  HostKeyAction::Kind kind;
  // 0 marks an extended key, told apart by its scan code alone. The key codes noted beside the
  // rows are 256 plus that scan code: Home is 256 + 71 = 327, Alt+D 256 + 32 = 288. Ctrl with a
  // letter gives the letter's number in the alphabet, so Z is 26.
  uint8_t character;
  uint8_t scanCode;
};

constexpr HostKeyAction::Kind Key = HostKeyAction::Key;
constexpr HostKeyAction::Kind None = HostKeyAction::Nothing;

// Rows described as typed expect Nothing here, since a key as well as the text would enter the
// character twice.
const Case Cases[] = {
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, Key, 13, 28},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, NumLock, Key, 13, 28},
    {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, Key, 27, 1},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, Key, 8, 14},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, Key, 9, 15},
    {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, Key, 0, 15},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, 0, Key, 0, 71},      // key code 327
    {"Up", SDL_SCANCODE_UP, SDLK_UP, 0, Key, 0, 72},            // 328
    {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, Key, 0, 73},  // 329
    {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, Key, 0, 75},      // 331
    {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, Key, 0, 77},   // 333
    {"End", SDL_SCANCODE_END, SDLK_END, 0, Key, 0, 79},         // 335
    {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, Key, 0, 80},      // 336
    {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, Key, 0, 81},  // 337
    {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, Key, 0, 82},
    {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, Key, 0, 83},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, Key, 0, 59},
    {"F10", SDL_SCANCODE_F10, SDLK_F10, 0, Key, 0, 68},
    {"F11", SDL_SCANCODE_F11, SDLK_F11, 0, Key, 0, 133},
    {"keypad 8, Num Lock off", SDL_SCANCODE_KP_8, SDLK_KP_8, 0, Key, 0, 72},
    {"keypad 3, Num Lock off", SDL_SCANCODE_KP_3, SDLK_KP_3, 0, Key, 0, 81},
    {"keypad 8, Num Lock on: typed", SDL_SCANCODE_KP_8, SDLK_KP_8, NumLock, None, 0, 0},
    {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, Key, 1, 30},
    {"Ctrl+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, Key, 26, 44},
    {"Ctrl+Z on a German layout", SDL_SCANCODE_Y, SDLK_z, KMOD_LCTRL, Key, 26, 44},
    {"Alt+D", SDL_SCANCODE_D, SDLK_d, KMOD_LALT, Key, 0, 32},   // key code 288
    {"Alt+Q", SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, Key, 0, 16},
    {"AltGr+Q types @", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, None, 0, 0},
    {"a is typed", SDL_SCANCODE_A, SDLK_a, 0, None, 0, 0},
    {"Shift+A is typed", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, None, 0, 0},
    {"Space is typed", SDL_SCANCODE_SPACE, SDLK_SPACE, 0, None, 0, 0},
    {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, None, 0, 0},
    {"F12: screenshot", SDL_SCANCODE_F12, SDLK_F12, 0, HostKeyAction::Screenshot, 0, 0},
    {"Alt+Enter: full screen", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT,
     HostKeyAction::ToggleFullScreen, 0, 0},
    {"Ctrl+Pause: Break", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, HostKeyAction::CtrlBreak, 0, 0},
    {"Pause alone", SDL_SCANCODE_PAUSE, SDLK_PAUSE, 0, None, 0, 0},
};

TEST(TranslateKeyDown, PcCodesOfTheKeys) {
  for (const Case& c : Cases) {
    const HostKeyAction action = TranslateKeyDown(c.key, c.symbol, c.modifiers);
    EXPECT_EQ(action.kind, c.kind) << c.what;
    // A wrong kind doesn't stop the loop, so one run reports every failing row by its description.
    if (c.kind != HostKeyAction::Key) continue;
    EXPECT_EQ(action.key.character, c.character) << c.what;
    EXPECT_EQ(action.key.scanCode, c.scanCode) << c.what;
  }
}

// The counterpart of the table: left Alt and Ctrl with a letter already give a key there, so their
// text must be held back.
TEST(TypedTextAllowed, NotWithCtrlOrLeftAlt) {
  EXPECT_TRUE(TypedTextAllowed(0));
  // Shift and the locks only change which character is typed.
  EXPECT_TRUE(TypedTextAllowed(KMOD_LSHIFT | KMOD_CAPS | KMOD_NUM));
  EXPECT_TRUE(TypedTextAllowed(KMOD_RALT));  // AltGr
  EXPECT_FALSE(TypedTextAllowed(KMOD_LALT));
  EXPECT_FALSE(TypedTextAllowed(KMOD_LCTRL));
  // One Ctrl bit is enough to refuse, whatever else is held.
  EXPECT_FALSE(TypedTextAllowed(KMOD_RCTRL | KMOD_LSHIFT));
}

}  // namespace

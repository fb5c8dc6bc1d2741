// The page's key events as PC keys: named keys, typed characters of the layout, combinations.
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
  const char* key;
  const char* code;
  uint8_t modifiers;
  WebKeyAction::Kind kind;
  uint8_t character;
  uint8_t scanCode;
};

constexpr auto K = WebKeyAction::Key;
constexpr auto None = WebKeyAction::Nothing;
constexpr auto Break = WebKeyAction::CtrlBreak;

const KeyCase Cases[] = {
    {"Enter", "NumpadEnter", 0, K, 13, 0x1C},
    {"Escape", "Escape", 0, K, 27, 0x01},
    {"Backspace", "Backspace", 0, K, 8, 0x0E},
    {"ArrowUp", "ArrowUp", 0, K, 0, 0x48},
    {"ArrowLeft", "Numpad4", 0, K, 0, 0x4B},  // the keypad with Num Lock off
    {"4", "Numpad4", 0, K, '4', 0x05},         // and with it on
    {"PageDown", "PageDown", 0, K, 0, 0x51},
    {"F11", "F11", 0, K, 0, 0x85},
    {"F12", "F12", 0, None, 0, 0},  // the browser's
    {"Tab", "Tab", WebShift, K, 0, 0x0F},
    {" ", "Space", 0, K, ' ', 0x39},
    {"a", "KeyA", 0, K, 'a', 0x1E},
    {"A", "KeyA", WebShift, K, 'A', 0x1E},
    {"z", "KeyY", 0, K, 'z', 0x2C},                 // a German layout: the letter, not the place
    {"\xC3\xA4", "Quote", 0, K, 0x84, 0},           // ä
    {"\xC3\x96", "Semicolon", WebShift, K, 0x99, 0},  // Ö
    {"\xC3\x9F", "Minus", 0, K, 0xE1, 0},           // ß
    {"\xE2\x82\xAC", "KeyE", WebAltGraph, None, 0, 0},  // € is not in the code page
    {"@", "KeyQ", WebCtrl | WebAlt | WebAltGraph, K, '@', 0x03},  // AltGr reported as Ctrl+Alt
    {"x", "KeyX", WebAlt, K, 0, 0x2D},
    {"a", "KeyQ", WebAlt, K, 0, 0x1E},  // AZERTY: Alt+A goes by the layout's letter
    {"\xC3\xA5", "KeyA", WebAlt, K, 0, 0x1E},  // a layout without a letter there: by the place
    {"c", "KeyC", WebCtrl, K, 3, 0x2E},
    {"1", "Digit1", WebCtrl, None, 0, 0},
    {"Pause", "Pause", WebCtrl, Break, 0, 0},
    {"Cancel", "Pause", WebCtrl, Break, 0, 0},
    {"ScrollLock", "ScrollLock", WebCtrl, Break, 0, 0},
    {"Pause", "Pause", 0, None, 0, 0},
    {"a", "KeyA", WebMeta, None, 0, 0},
    {"Shift", "ShiftLeft", WebShift, None, 0, 0},
    {"Dead", "BracketLeft", 0, None, 0, 0},
    {"Unidentified", "", 0, None, 0, 0},
};

TEST(WebKeys, EachEventGivesThePcKeyOfTheWindow) {
  for (const KeyCase& c : Cases) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.code + " / " + std::to_string(c.modifiers));
    const WebKeyAction action = TranslateWebKey(c.key, c.code, c.modifiers);
    EXPECT_EQ(action.kind, c.kind);
    if (c.kind == K) {
      EXPECT_EQ(action.key.character, c.character);
      EXPECT_EQ(action.key.scanCode, c.scanCode);
    }
  }
}

}  // namespace

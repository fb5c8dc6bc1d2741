// Translation of DOM key events into PC keyboard codes through the PC keyboard's named keys.
#include "platform/web/web_keys.h"

#include <string>

#include "rules/cp437.h"

namespace {

struct DomKeyName {
  std::string_view dom;  // KeyboardEvent.key
  std::string_view pc;   // the name in the PC key table
};

// The keys that never type text. The keypad's keys with Num Lock off come with these names too.
constexpr DomKeyName NamedDomKeys[] = {
    {"Enter", "Enter"},    {"Escape", "Esc"},    {"Backspace", "Backspace"}, {"Tab", "Tab"},
    {"Home", "Home"},      {"ArrowUp", "Up"},    {"PageUp", "PgUp"},         {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"}, {"End", "End"},     {"ArrowDown", "Down"},      {"PageDown", "PgDn"},
    {"Insert", "Ins"},     {"Delete", "Del"},    {"F1", "F1"},               {"F2", "F2"},
    {"F3", "F3"},          {"F4", "F4"},         {"F5", "F5"},               {"F6", "F6"},
    {"F7", "F7"},          {"F8", "F8"},         {"F9", "F9"},               {"F10", "F10"},
    {"F11", "F11"},
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The letter a combination goes by: the one the layout puts on the key, else the key's place.
char CombinationLetter(std::string_view key, std::string_view code) {
  if (key.size() == 1 && IsAsciiLetter(key[0])) return key[0];
  if (code.size() == 4 && code.substr(0, 3) == "Key" && IsAsciiLetter(code[3])) return code[3];
  return 0;
}

// One typed character: a single Unicode character that code page 437 has.
WebKeyAction TypedCharacter(std::string_view key) {
  bool ok = true;
  const std::string cp437 = Utf8ToCp437(key, &ok);
  if (!ok || cp437.size() != 1) return {};
  const auto character = static_cast<uint8_t>(cp437[0]);
  return {WebKeyAction::Key, TypedKey(character)};
}

}  // namespace

WebKeyAction TranslateWebKey(std::string_view key, std::string_view code, uint8_t modifiers) {
  // AltGr types characters; where it is reported as Ctrl+Alt as well, those two do not count.
  const bool altGraph = (modifiers & WebAltGraph) != 0;
  const bool ctrl = !altGraph && (modifiers & WebCtrl) != 0;
  const bool alt = !altGraph && (modifiers & WebAlt) != 0;
  if (modifiers & WebMeta) return {};  // the system's and the browser's own combinations

  // Break is Ctrl+Pause (which browsers may name "Cancel"); the oldest PC keyboards had it on
  // Scroll Lock.
  if (ctrl && (key == "Pause" || key == "Cancel" || key == "ScrollLock" || code == "Pause"))
    return {WebKeyAction::CtrlBreak};

  if (ctrl || alt) {
    if (const char letter = CombinationLetter(key, code)) {
      return {WebKeyAction::Key, ctrl ? CtrlLetterKey(letter) : AltLetterKey(letter)};
    }
  }
  if (key == "Tab" && (modifiers & WebShift)) {
    return {WebKeyAction::Key, {0, PcKeyByName("Tab")->scanCode}};  // Shift+Tab: the extended Tab
  }
  for (const DomKeyName& entry : NamedDomKeys) {
    if (entry.dom == key) {
      if (const std::optional<PcKey> pc = PcKeyByName(entry.pc)) return {WebKeyAction::Key, *pc};
    }
  }
  if (ctrl || alt) return {};
  return TypedCharacter(key);
}

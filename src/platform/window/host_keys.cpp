// Translation of host key presses into PC keyboard codes through the PC keyboard's named keys.
#include "platform/window/host_keys.h"

#include <string_view>

namespace {

struct HostKeyName {
  SDL_Scancode key;
  std::string_view name;  // in the PC key table
};

// The keys that never type text, by the name of their PC key.
constexpr HostKeyName NamedHostKeys[] = {
    {SDL_SCANCODE_RETURN, "Enter"}, {SDL_SCANCODE_KP_ENTER, "Enter"},
    {SDL_SCANCODE_ESCAPE, "Esc"},   {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_TAB, "Tab"},      {SDL_SCANCODE_HOME, "Home"},
    {SDL_SCANCODE_UP, "Up"},        {SDL_SCANCODE_PAGEUP, "PgUp"},
    {SDL_SCANCODE_LEFT, "Left"},    {SDL_SCANCODE_RIGHT, "Right"},
    {SDL_SCANCODE_END, "End"},      {SDL_SCANCODE_DOWN, "Down"},
    {SDL_SCANCODE_PAGEDOWN, "PgDn"}, {SDL_SCANCODE_INSERT, "Ins"},
    {SDL_SCANCODE_DELETE, "Del"},   {SDL_SCANCODE_F1, "F1"},
    {SDL_SCANCODE_F2, "F2"},        {SDL_SCANCODE_F3, "F3"},
    {SDL_SCANCODE_F4, "F4"},        {SDL_SCANCODE_F5, "F5"},
    {SDL_SCANCODE_F6, "F6"},        {SDL_SCANCODE_F7, "F7"},
    {SDL_SCANCODE_F8, "F8"},        {SDL_SCANCODE_F9, "F9"},
    {SDL_SCANCODE_F10, "F10"},      {SDL_SCANCODE_F11, "F11"},
};

// With Num Lock off the keypad is a second cursor block; with it on the digits come as text.
constexpr HostKeyName KeypadCursorKeys[] = {
    {SDL_SCANCODE_KP_7, "Home"}, {SDL_SCANCODE_KP_8, "Up"},   {SDL_SCANCODE_KP_9, "PgUp"},
    {SDL_SCANCODE_KP_4, "Left"}, {SDL_SCANCODE_KP_6, "Right"}, {SDL_SCANCODE_KP_1, "End"},
    {SDL_SCANCODE_KP_2, "Down"}, {SDL_SCANCODE_KP_3, "PgDn"}, {SDL_SCANCODE_KP_0, "Ins"},
    {SDL_SCANCODE_KP_PERIOD, "Del"},
};

template <size_t N>
HostKeyAction Lookup(const HostKeyName (&table)[N], SDL_Scancode key) {
  for (const HostKeyName& entry : table)
    if (entry.key == key) {
      if (const std::optional<PcKey> pc = PcKeyByName(entry.name)) return {HostKeyAction::Key, *pc};
    }
  return {};
}

}  // namespace

bool TypedTextAllowed(uint16_t modifiers) { return (modifiers & (KMOD_CTRL | KMOD_LALT)) == 0; }

HostKeyAction TranslateKeyDown(SDL_Scancode key, SDL_Keycode symbol, uint16_t modifiers) {
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;

  if (key == SDL_SCANCODE_F12) return {HostKeyAction::Screenshot};
  if (alt && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER))
    return {HostKeyAction::ToggleFullScreen};
  // Break is Ctrl+Pause; the oldest PC keyboards had it on Scroll Lock.
  if (ctrl && (key == SDL_SCANCODE_PAUSE || key == SDL_SCANCODE_SCROLLLOCK))
    return {HostKeyAction::CtrlBreak};

  // Combinations go by the letter the host's layout puts on the key.
  if (symbol >= SDLK_a && symbol <= SDLK_z) {
    const char letter = static_cast<char>('a' + (symbol - SDLK_a));
    if (ctrl) return {HostKeyAction::Key, CtrlLetterKey(letter)};
    if (modifiers & KMOD_LALT) return {HostKeyAction::Key, AltLetterKey(letter)};
    return {};
  }

  if (key == SDL_SCANCODE_TAB && (modifiers & KMOD_SHIFT)) {
    const PcKey tab = *PcKeyByName("Tab");
    return {HostKeyAction::Key, {0, tab.scanCode}};  // Shift+Tab is the extended Tab
  }
  if ((modifiers & KMOD_NUM) == 0) {
    const HostKeyAction keypad = Lookup(KeypadCursorKeys, key);
    if (keypad.kind == HostKeyAction::Key) return keypad;
  }
  return Lookup(NamedHostKeys, key);
}

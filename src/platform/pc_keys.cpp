// The PC keyboard's codes: the named keys, the letters' scan codes and the keys of typed characters.
#include "platform/ascii_case.h"
#include "platform/pc_keys.h"

#include <cctype>
#include <utility>

// Turns key names and typed characters into the character and scan code pairs that the BIOS
// keyboard reports. Names are looked up in this table first and then tried as Alt or Ctrl with a
// letter, while typed characters go through the letter rows or the symbol table. Both paths get a
// letter's scan code from the same row search. The tables are constant, so lookups share no
// changing state. A character of 0 marks an extended key, which ReadKey delivers as a 0 followed
// by the scan code.
constexpr NamedPcKey NamedPcKeys[] = {
    {"Enter", {13, 0x1C}},    {"Esc", {27, 0x01}},   {"Space", {32, 0x39}},
    {"Backspace", {8, 0x0E}}, {"Tab", {9, 0x0F}},    {"Up", {0, 0x48}},
    {"Down", {0, 0x50}},      {"Left", {0, 0x4B}},   {"Right", {0, 0x4D}},
    {"Home", {0, 0x47}},      {"End", {0, 0x4F}},    {"PgUp", {0, 0x49}},
    {"PgDn", {0, 0x51}},      {"Ins", {0, 0x52}},    {"Del", {0, 0x53}},
    {"F1", {0, 0x3B}},        {"F2", {0, 0x3C}},     {"F3", {0, 0x3D}},
    {"F4", {0, 0x3E}},        {"F5", {0, 0x3F}},     {"F6", {0, 0x40}},
    {"F7", {0, 0x41}},        {"F8", {0, 0x42}},     {"F9", {0, 0x43}},
    {"F10", {0, 0x44}},       {"F11", {0, 0x85}},    {"F12", {0, 0x86}},
};
// The header declares the array without a size, so its length can only be taken here, where the
// elements are visible.
const int NamedPcKeyCount = sizeof NamedPcKeys / sizeof NamedPcKeys[0];

namespace {

// The letter rows of the PC keyboard, each with the scan code of its first key.
struct LetterRow {
  std::string_view letters;
  uint8_t firstScanCode;
};
// Scan codes rise by one along a row, so the order of the letters in each string matters.
constexpr LetterRow LetterRows[] = {
    {"QWERTYUIOP", 0x10},
    {"ASDFGHJKL", 0x1E},
    {"ZXCVBNM", 0x2C},
};

// The other printable ASCII characters and the key of the US keyboard that types them.
struct TypedSymbol {
  char character;
  uint8_t scanCode;
};
// Both characters of a key share its scan code; the character alone tells '1' from '!'.
constexpr TypedSymbol SymbolKeys[] = {
    {'1', 0x02}, {'!', 0x02}, {'2', 0x03}, {'@', 0x03}, {'3', 0x04}, {'#', 0x04},
    {'4', 0x05}, {'$', 0x05}, {'5', 0x06}, {'%', 0x06}, {'6', 0x07}, {'^', 0x07},
    {'7', 0x08}, {'&', 0x08}, {'8', 0x09}, {'*', 0x09}, {'9', 0x0A}, {'(', 0x0A},
    {'0', 0x0B}, {')', 0x0B}, {'-', 0x0C}, {'_', 0x0C}, {'=', 0x0D}, {'+', 0x0D},
    {'[', 0x1A}, {'{', 0x1A}, {']', 0x1B}, {'}', 0x1B}, {';', 0x27}, {':', 0x27},
    {'\'', 0x28}, {'"', 0x28}, {'`', 0x29}, {'~', 0x29}, {'\\', 0x2B}, {'|', 0x2B},
    {',', 0x33}, {'<', 0x33}, {'.', 0x34}, {'>', 0x34}, {'/', 0x35}, {'?', 0x35},
    {' ', 0x39},
};

// Plain ranges keep code page 437 bytes above 127 out, whatever the locale.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

uint8_t LetterScanCode(char letter) {
  // The cast matters because toupper is undefined for a negative char other than EOF.
  auto capital = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const LetterRow& row : LetterRows) {
    size_t at = row.letters.find(capital);
    // For 'e', the capital is at index 2 of the first row: 0x10 + 2 = 0x12.
    if (at != std::string_view::npos) return static_cast<uint8_t>(row.firstScanCode + at);
  }
  return 0;
}

PcKey AltLetterKey(char letter) { return {0, LetterScanCode(letter)}; }

PcKey CtrlLetterKey(char letter) {
  auto capital = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(letter)));
  // 'C' is 67, so Ctrl+C gives character 3 with scan code 0x2E. The subtraction only makes sense
  // for letters, which PcKeyByName checks before calling.
  return {static_cast<uint8_t>(capital - 64), LetterScanCode(letter)};
}

PcKey TypedKey(uint8_t character) {
  if (IsAsciiLetter(static_cast<char>(character))) {
    // The character keeps its case: 'a' gives 97 and 'A' gives 65, both with 0x1E.
    return {character, LetterScanCode(static_cast<char>(character))};
  }
  for (const TypedSymbol& symbol : SymbolKeys) {
    if (static_cast<uint8_t>(symbol.character) == character) return {character, symbol.scanCode};
  }
  return {character, 0};
}

std::optional<PcKey> PcKeyByName(std::string_view name) {
  for (int i = 0; i < NamedPcKeyCount; ++i) {
    if (EqualIgnoringCase(NamedPcKeys[i].name, name)) return NamedPcKeys[i].key;
  }
  for (auto [prefix, make] : {std::pair{std::string_view("Alt+"), &AltLetterKey},
                              std::pair{std::string_view("Ctrl+"), &CtrlLetterKey}}) {
    // Exactly one character may follow the prefix, so "Alt+F1" fails on length and "Alt+1" on the
    // letter test.
    if (name.size() == prefix.size() + 1 && EqualIgnoringCase(name.substr(0, prefix.size()), prefix) &&
        IsAsciiLetter(name.back())) {
      return make(name.back());
    }
  }
  return std::nullopt;
}

// The game's counted strings: a length byte and a fixed room of characters (code page 437 bytes).
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

template <std::size_t Room>
struct CountedString {
  static_assert(Room >= 1 && Room <= 255);
  uint8_t length = 0;
  char chars[Room] = {};

  // Assigning a longer value keeps its first Room characters.
  void Assign(std::string_view text) {
    length = static_cast<uint8_t>(std::min(text.size(), Room));
    std::copy_n(text.data(), length, chars);
  }
  void Append(char ch) {
    if (length < Room) chars[length++] = ch;
  }
  void Append(std::string_view text) {
    for (char ch : text) Append(ch);
  }
  void Truncate(std::size_t n) {
    if (n < length) length = static_cast<uint8_t>(n);
  }
  void Clear() { length = 0; }
  std::string_view View() const { return {chars, length}; }
  uint8_t operator[](std::size_t i) const { return static_cast<uint8_t>(chars[i]); }
};

template <std::size_t A, std::size_t B>
bool operator==(const CountedString<A>& a, const CountedString<B>& b) {
  return a.View() == b.View();
}

// Quoting input for messages: UTF-8 checked character by character, escapes, and the cut.
#include "rules/quoted_text.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view CutMark = "...";

// The length of the well-formed UTF-8 sequence at the front of text, or 0.
std::size_t Utf8Length(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(0);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                       : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  // No overlong forms, no surrogates, nothing above U+10FFFF.
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;
  if (lead == 0xED && byte(1) > 0x9F) return 0;
  if (lead == 0xF0 && byte(1) < 0x90) return 0;
  if (lead == 0xF4 && byte(1) > 0x8F) return 0;
  return length;
}

std::string ByteEscape(uint8_t byte) {
  constexpr char Hex[] = "0123456789abcdef";
  return {'\\', 'x', Hex[byte >> 4], Hex[byte & 15]};
}

struct Printed {
  std::string text;
  std::size_t characters;  // on the screen
};

// The next character of text as it is printed, its bytes taken off text.
Printed TakePrinted(std::string_view& text) {
  std::size_t length = Utf8Length(text);
  uint8_t lead = static_cast<uint8_t>(text[0]);
  bool c1Control = length == 2 && lead == 0xC2 && static_cast<uint8_t>(text[1]) < 0xA0;
  Printed printed;
  if (length == 0 || c1Control || lead < 0x20 || lead == 0x7F || lead == '\\') {
    length = 1;  // a C1 control goes out byte by byte, as a broken sequence does
    switch (lead) {
      case '\t': printed.text = "\\t"; break;
      case '\n': printed.text = "\\n"; break;
      case '\r': printed.text = "\\r"; break;
      case '\\': printed.text = "\\\\"; break;
      default: printed.text = ByteEscape(lead);
    }
    printed.characters = printed.text.size();
  } else {
    printed.text = std::string(text.substr(0, length));
    printed.characters = 1;
  }
  text.remove_prefix(length);
  return printed;
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string escaped;
  while (!text.empty()) escaped += TakePrinted(text).text;
  return escaped;
}

std::string Quoted(std::string_view text) {
  std::vector<Printed> pieces;
  std::size_t total = 0;
  // Enough pieces to know whether the whole fits; the rest of a long text is never looked at.
  while (!text.empty() && total <= QuotedLength) {
    pieces.push_back(TakePrinted(text));
    total += pieces.back().characters;
  }
  bool cut = total > QuotedLength;
  std::size_t room = cut ? QuotedLength - CutMark.size() : QuotedLength;
  std::string quoted = "'";
  std::size_t used = 0;
  for (const Printed& piece : pieces) {
    if (used + piece.characters > room) break;
    quoted += piece.text;
    used += piece.characters;
  }
  if (cut) quoted += CutMark;
  return quoted + "'";
}

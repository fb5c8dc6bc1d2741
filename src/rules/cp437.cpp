// Code page 437, the machine's character set: the table of its upper half and the UTF-8 conversions.
#include "rules/cp437.h"

namespace {

// Unicode of the bytes 80h to FFh, eight to a line.
constexpr char16_t UpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The PC shows byte 7Fh as a small house.
constexpr char32_t House = 0x2302;

// Decodes one UTF-8 sequence at text[at]; returns the length used, 0 when malformed.
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& ch) {
  auto lead = static_cast<uint8_t>(text[at]);
  // The lead byte's top bits give the length; a continuation byte (10xxxxxx) met in this place
  // gets 0 and is malformed.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // A sequence cut off by the end of the text stops here, so the loop below reads only bytes that
  // exist.
  if (length == 0 || at + length > text.size()) return 0;
  constexpr uint8_t LeadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  // The mask, chosen by length, keeps the lead's payload bits, and each further byte adds six: C3
  // A9 gives 3, then 3 * 64 + 29h = E9h, é.
  ch = lead & LeadMask[length];
  for (size_t i = 1; i < length; ++i) {
    auto next = static_cast<uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    ch = (ch << 6) | (next & 0x3F);
  }
  constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses a character written longer than it needs (C0 80 would give 0, below the 80h that two
  // bytes start at), the surrogates, and values past the end of Unicode.
  if (ch < Smallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

// The size of ch picks one to four bytes; the lead takes the top bits and each later byte six
// more. E9h becomes C3 A9, which DecodeUtf8 turns back into E9h.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Below 80h the byte is its own Unicode number, control codes included, except for 7Fh.
char32_t Cp437ToUnicode(uint8_t byte) {
  if (byte >= 0x80) return UpperHalf[byte - 0x80];
  return byte == 0x7F ? House : char32_t{byte};
}

int UnicodeToCp437(char32_t ch) {
  // U+007F passes here as byte 7Fh too, though that byte goes back to Unicode as the house: this
  // one character does not survive the round trip.
  if (ch < 0x80) return static_cast<int>(ch);
  if (ch == House) return 0x7F;
  for (int i = 0; i < 128; ++i) {
    if (UpperHalf[i] == ch) return 0x80 + i;
  }
  return -1;
}

std::string Utf8ToCp437(std::string_view utf8, bool* ok) {
  std::string out;
  bool clean = true;
  for (size_t at = 0; at < utf8.size();) {
    char32_t ch = 0;
    size_t length = DecodeUtf8(utf8, at, ch);
    if (length == 0) {
      clean = false;
      // Only one byte is skipped, so reading picks up again at the next possible lead: C3 41 loses
      // the C3 and keeps the A.
      ++at;
      continue;
    }
    at += length;
    int byte = UnicodeToCp437(ch);
    if (byte < 0) {
      // A character the code page lacks is well formed, so at has already moved past all its
      // bytes; it only leaves a gap and clears the flag.
      clean = false;
    } else {
      out += static_cast<char>(byte);
    }
  }
  if (ok != nullptr) *ok = clean;
  return out;
}

std::u32string Utf8ToUnicode(std::string_view utf8) {
  std::u32string out;
  for (size_t at = 0; at < utf8.size();) {
    char32_t ch = 0;
    const size_t length = DecodeUtf8(utf8, at, ch);
    // One mark for each byte that fails, not for each broken sequence: a text ending in E2 82
    // yields two.
    out += length == 0 ? U'\uFFFD' : ch;
    at += length == 0 ? 1 : length;
  }
  return out;
}

char32_t CapitalOf(char32_t ch) {
  if (ch >= U'a' && ch <= U'z') return ch - 0x20;
  // The capitals C0h to DEh lie 20h below their small letters. F7h is left out because it would
  // turn into the multiplication sign, D7h.
  if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return ch - 0x20;  // à to þ, not the division sign
  // Taking 20h off would give DFh, ß; the capital Ÿ lies outside this block.
  if (ch == 0xFF) return 0x178;                                  // ÿ
  return ch;
}

// Compares by way of Unicode because the code page keeps no fixed distance between small and
// capital: ä is 84h and Ä is 8Eh. Greek letters are not folded by CapitalOf, so σ and Σ stay
// different.
bool SameLetter(uint8_t a, uint8_t b) {
  return CapitalOf(Cp437ToUnicode(a)) == CapitalOf(Cp437ToUnicode(b));
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (char byte : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(byte)));
  return out;
}

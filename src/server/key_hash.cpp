// HMAC over the rules' SHA-256, and the shape of a player's key.
#include "server/key_hash.h"

#include <array>
#include <cstdint>
#include <random>

#include "rules/sha256.h"

namespace {

// Computes HMAC as two nested SHA-256 passes over a padded secret, and checks or makes the hex
// strings used with it. No state is kept between calls.
constexpr std::size_t Sha256BlockBytes = 64;
constexpr std::size_t KeyDigits = 32;

std::string Hex(const uint8_t* bytes, std::size_t count) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += Digits[bytes[i] >> 4];
    text += Digits[bytes[i] & 0xF];
  }
  return text;
}

std::string Padded(std::string_view secret, uint8_t pad) {
  std::string block(Sha256BlockBytes, '\0');
  // A secret longer than one block is replaced by its 32-byte digest; one of exactly 64 bytes goes
  // in as it is. The zeros the block starts with fill up whatever is shorter.
  if (secret.size() > Sha256BlockBytes) {
    const std::array<uint8_t, 32> digest = Sha256(secret);
    std::copy(digest.begin(), digest.end(), block.begin());
  } else {
    std::copy(secret.begin(), secret.end(), block.begin());
  }
  for (char& ch : block) ch = static_cast<char>(static_cast<uint8_t>(ch) ^ pad);
  return block;
}

}  // namespace

std::string HmacSha256Hex(std::string_view secret, std::string_view message) {
  std::string inner = Padded(secret, 0x36);
  inner.append(message);
  const std::array<uint8_t, 32> innerDigest = Sha256(inner);
  std::string outer = Padded(secret, 0x5C);
  // The inner digest goes in as 32 raw bytes, not as hex: the outer hash covers 64 + 32 = 96
  // bytes, and hex text here would change the result.
  outer.append(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size());
  const std::array<uint8_t, 32> digest = Sha256(outer);
  return Hex(digest.data(), digest.size());
}

std::optional<std::string> NormalKey(std::string_view key) {
  if (key.size() != KeyDigits) return std::nullopt;
  std::string normal;
  for (char ch : key) {
    if (ch >= 'A' && ch <= 'F') ch = static_cast<char>(ch - 'A' + 'a');
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return std::nullopt;
    normal += ch;
  }
  return normal;
}

std::string NewKeySecret() {
  std::random_device source;
  std::array<uint8_t, 32> bytes{};
  // Each draw is a wider number, of which the low eight bits are kept.
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(source());
  return Hex(bytes.data(), bytes.size());
}

// SHA-256 of a run of bytes, as 64 lower-case hex digits: what names a word list's exact bytes in
// recorded games and the day's boards, the same on every host.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

std::array<uint8_t, 32> Sha256(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);

// CRC-32 (the polynomial of zlib and PNG): the check that tells a line of the history written whole
// from one that a kill cut short or an editor changed.
#pragma once
#include <cstdint>
#include <string_view>

uint32_t Crc32(std::string_view bytes);

// The fields of the game's line-based texts (recorded games, the history): whole numbers in a
// range, and modes by their names.
#pragma once
#include <cstdint>
#include <string_view>

// A decimal number from low to high, nothing before or after it (no '+').
bool ParseNumber(std::string_view text, long long low, long long high, long long& value);
// The GameMode of a label such as "BagoVex", as the ModeTable spells it; -1 for none.
int16_t ModeNamed(std::string_view name);

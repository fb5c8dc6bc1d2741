// The one-line text entry in which the player types a name.
#pragma once
#include <cstdint>

#include "rules/counted_string.h"

void TextEntry(int16_t x, int16_t y, CountedString<255>& text);

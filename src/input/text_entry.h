// The one-line text entry in which the player types a name.
#pragma once
#include <cstdint>

#include "rules/counted_string.h"
#include "shared/style.h"

#include "input/keys.h"

void TextEntry(const Style& style, int16_t x, int16_t y, CountedString<255>& text);
// What one key does to the text (Backspace, or a character up to the 30 a name may have), and the
// line drawn with its cursor: the pieces of the entry, for a name that comes from elsewhere.
void EditText(CountedString<255>& text, KeyCode key);
void DrawEntryLine(const Style& style, int16_t x, int16_t y, const CountedString<255>& text);

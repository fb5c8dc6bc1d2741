// Whole numbers and mode names as the game's texts write them.
#include "rules/text_fields.h"

#include <charconv>

#include "rules/rules.h"

// Turns text fields into checked values, the whole field or nothing: "12x" is refused because
// parsing stops before its end.
bool ParseNumber(std::string_view text, long long low, long long high, long long& value) {
  if (text.empty() || text.front() == '+') return false;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  // value may already be overwritten when a check here fails, so it counts only on true.
  return problem == std::errc() && end == text.data() + text.size() && value >= low &&
         value <= high;
}

int16_t ModeNamed(std::string_view name) {
  for (int16_t mode = 0; mode < ModeCount; ++mode) {
    if (name == ModeTable[mode].label) return mode;
  }
  return -1;
}

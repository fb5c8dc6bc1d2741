// The one-line text entry in which the player types a name, with "_" as its cursor.
#include "input/text_entry.h"

#include <string>

#include "input/keys.h"
#include "platform/graph.h"
#include "shared/style.h"

namespace {

constexpr uint8_t MaxNameLength = 30;
constexpr int BodyRole = RoleBody;

}  // namespace

// Paints the body colour back over the line up to the right edge, then the text and its cursor.
void DrawEntryLine(const Style& style, int16_t x, int16_t y, const CountedString<255>& text) {
  SelectFill(style, BodyRole);
  Bar(x, y + 9, GetMaxX(), y + 40);
  std::string shown(text.View());
  shown += '_';
  DrawShadowText(style, x, y, shown);
}

void EditText(CountedString<255>& text, KeyCode key) {
  if (key == kcBackspace) {
    if (text.length > 0) text.Truncate(text.length - 1);
  } else if (key >= 32 && key <= 255) {
    if (text.length < MaxNameLength) text.Append(static_cast<char>(key));
  }
}

void TextEntry(const Style& style, int16_t x, int16_t y, CountedString<255>& text) {
  text.Clear();
  DrawEntryLine(style, x, y, text);
  KeyCode key;
  do {
    key = ReadKeyCode();
    EditText(text, key);
    DrawEntryLine(style, x, y, text);
  } while (key != kcEnter);
}

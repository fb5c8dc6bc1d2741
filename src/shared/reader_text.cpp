// The menus as the page's reader hears them.
#include "shared/reader_text.h"

#include "platform/additions.h"

void DescribeMenu(std::string_view title, std::span<const std::string> entries) {
  std::string lines;
  for (const std::string& entry : entries) {
    // The break goes in only once there is text before it, so none trails: "A" and "B" give two
    // lines with one break between them.
    if (!lines.empty()) lines += '\n';
    lines += entry;
  }
  Describe(ReaderTopic::Screen, title);
  Describe(ReaderTopic::Menu, lines);
}

std::string MenuRowText(std::string_view entry, int row, int count) {
  return std::string(entry) + ", " + std::to_string(row + 1) + " of " + std::to_string(count);
}

// What every menu tells the page's reader: its title, its entries, the row under the cursor.
#pragma once
#include <span>
#include <string>
#include <string_view>

// A new screen with a menu: the title, then the entries one a line.
void DescribeMenu(std::string_view title, std::span<const std::string> entries);
// The menu row the keyboard cursor stands on (row 0-based): "EasyVex, 1 of 3".
std::string MenuRowText(std::string_view entry, int row, int count);

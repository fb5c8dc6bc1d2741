// Input quoted in a message: short, in quotes, and safe to print on any terminal.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// At most this many characters stand between the quotes, the mark of a cut included.
constexpr std::size_t QuotedLength = 80;

// text as it is safe to print: control characters, the backslash and bytes that are no UTF-8
// written as escapes (\t, \n, \r, \\, \xNN); everything else as it stands.
std::string Escaped(std::string_view text);

// text in single quotes, escaped as above: control characters, the backslash and bytes that are no UTF-8 written as
// escapes (\t, \n, \r, \\, \xNN); longer text is cut and ends in "...".
std::string Quoted(std::string_view text);

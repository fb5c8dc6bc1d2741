// Every form of a hunspell dictionary: its headwords with their prefixes and suffixes applied.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The forms of the dictionary given by the texts of its .aff and .dic files, headwords first,
// each followed by its forms. Suffixes may carry further suffix flags (two levels, as hunspell
// reads them) and combine with prefixes where both allow it. False, with a message in error, for
// a dictionary this reader cannot take (an encoding other than UTF-8, flags other than single
// characters or pairs, FLAG long). With Headwords::Suggested the headwords the dictionary marks
// NOSUGGEST, and their forms, stay out: hunspell's flag for vulgar and obscene words, which a
// checker accepts but never offers.
enum class Headwords { All, Suggested };
bool ExpandHunspell(std::string_view aff, std::string_view dic, std::vector<std::u32string>& forms,
                    std::string& error, Headwords headwords = Headwords::All);

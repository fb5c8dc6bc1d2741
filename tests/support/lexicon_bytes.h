// The bytes of a word-list file, for the tests to write.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Lead byte '*', the language name, CR LF, '"' and the alphabet, CR LF, then the words, each but
// the last ended by CR LF, the last by lastEnd.
inline std::string LexiconBytes(std::string_view name, std::string_view alphabet,
                                const std::vector<std::string>& words,
                                std::string_view lastEnd = "\r\n") {
  std::string bytes = "*" + std::string(name) + "\r\n\"" + std::string(alphabet) + "\r\n";
  for (std::size_t i = 0; i < words.size(); ++i) {
    bytes += words[i];
    bytes += i + 1 < words.size() ? std::string_view("\r\n") : lastEnd;
  }
  return bytes;
}

// The word list's scan as the game defines it, over the file's bytes in one piece: the list
// starts two bytes after the alphabet's CR; an entry runs to the next CR (or the end of the
// data), keeps at most 255 bytes, and the byte after its CR is skipped.
inline std::vector<std::string> EntriesOf(const std::string& file) {
  std::size_t at = file.find('\r', file.find('"')) + 2;
  std::vector<std::string> entries;
  while (at < file.size()) {
    std::string entry;
    char b = 0;
    do {
      b = file[at++];
      if (b != '\r' && entry.size() < 255) entry += b;
    } while (b != '\r' && at < file.size());
    ++at;
    entries.push_back(entry);
  }
  return entries;
}

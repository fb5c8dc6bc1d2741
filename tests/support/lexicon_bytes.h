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

// The benchmarks' word lists: bytes put into the lexicon store as LoadLexicon lays them out.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "lexicon/lexicon_store.h"

// Points the store's blocks into bytes (49152 bytes each, the rest in the last), finds the
// alphabet and builds the index. bytes must outlive the store's use.
inline void StoreLexiconBytes(std::string& bytes) {
  ClearLexiconStore();
  for (std::size_t k = 1, at = 0; at < bytes.size(); ++k, at += LexiconBlockSize) {
    LexiconStore[k].bytes = reinterpret_cast<uint8_t*>(bytes.data()) + at;
    LexiconStore[k].size =
        static_cast<uint16_t>(std::min<std::size_t>(LexiconBlockSize, bytes.size() - at));
  }
  const std::size_t quote = bytes.find('"');
  AlphabetStart = static_cast<uint16_t>(quote + 1);
  AlphabetLength = static_cast<uint16_t>(bytes.find('\r', quote) - quote - 1);
  BuildLexiconIndex();
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

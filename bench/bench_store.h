// The benchmarks' word lists: read from their files, loaded by the game's rules without a machine.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "rules/word_list.h"

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The word list of the bytes, cut into the store's blocks; a benchmark cannot do without it.
inline WordList LoadedWordList(std::string bytes) {
  std::string problem;
  std::optional<WordList> list = WordList::FromBytes(std::move(bytes), problem);
  if (!list) throw std::runtime_error("a benchmark's word list " + problem);
  return std::move(*list);
}

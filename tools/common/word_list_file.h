// The programs beside the game: a file read whole for them, and a word list found and loaded as the
// game finds and loads its lists.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "rules/word_list.h"

// At most limit bytes of the file; false with the reason when it cannot be read or is larger.
bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& reason);

struct LoadedWordList {
  std::string path;  // where it was found
  std::string hash;  // the SHA-256 of its bytes
  std::optional<WordList> list;
};

// The word list named on the command line (a plain name is looked for as the game looks for its
// lists): loaded, or nullopt with a message that names the file and the reason.
std::optional<LoadedWordList> LoadWordListFile(const std::string& name, std::string& message);

// Word lists for the programs beside the game: found where the game finds them, read whole,
// loaded by the game's own rules.
#include "word_list_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/game_directory.h"
#include "rules/sha256.h"

// Loading runs in a fixed order: find the path, read the bytes under a size limit, hash them, then
// parse them. The first step that fails ends the load, and its reason becomes part of the caller's
// message.
bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& reason) {
  // Cleared so that an error left by an earlier call is not reported as this one's.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = std::strerror(errno != 0 ? errno : ENOENT);
    return false;
  }
  bytes.clear();
  char buffer[65536];
  // A short last block fails the read but still has a count: 70000 bytes come as 65536, then 4464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Exactly limit bytes still pass; on failure bytes keeps what was read so far.
    if (bytes.size() > limit) {
      reason = "it is larger than " + std::to_string(limit) + " bytes";
      return false;
    }
  }
  if (in.bad()) {
    reason = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

std::optional<LoadedWordList> LoadWordListFile(const std::string& name, std::string& message) {
  std::vector<std::string> tried;
  LoadedWordList loaded;
  loaded.path = FindWordListFile(name, tried);
  if (loaded.path.empty()) {
    message = "there is no word list \"" + name + "\" in the current directory";
    for (std::size_t k = 1; k < tried.size(); ++k) {
      // Cuts the separator and the name: "lists/de.txt" with "de.txt" leaves 12 - 6 - 1 = 5
      // characters, "lists".
      const std::string directory = tried[k].substr(0, tried[k].size() - name.size() - 1);
      message += (k + 1 == tried.size() ? " or in " : ", in ") + directory;
    }
    return std::nullopt;
  }
  std::string bytes, reason;
  if (!ReadWholeFile(loaded.path, MaxWordListBytes, bytes, reason)) {
    message = "The word list \"" + loaded.path + "\" cannot be read: " + reason;
    return std::nullopt;
  }
  // Must come before the parse, which is handed bytes by move.
  loaded.hash = Sha256Hex(bytes);
  std::string problem;
  loaded.list = WordList::FromBytes(std::move(bytes), problem);
  if (!loaded.list) {
    message = "The word list \"" + loaded.path + "\" " + problem;
    return std::nullopt;
  }
  return loaded;
}

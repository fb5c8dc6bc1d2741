// An installation of the game of a test's own, and a folder's files listed for comparisons.
#include "support/installation.h"

// Lays out an installation in a folder and lists files for comparison. The constructor makes both
// directories first, as copy_file doesn't create them, and overwrites files from an earlier
// installation there. The word lists come from ShippedLexiconNames, which looks in the build's
// game directory, so a build without any still gives an installation.
ScratchInstallation::ScratchInstallation(const std::filesystem::path& folder) : root_(folder) {
  namespace fs = std::filesystem;
  fs::create_directories(Program().parent_path());
  fs::create_directories(DataDir());
  fs::copy_file(GameFile("talmero"), Program(), fs::copy_options::overwrite_existing);
  for (std::string_view name : DriverFiles) {
    fs::copy_file(GameFile(name), DataDir() / name, fs::copy_options::overwrite_existing);
  }
  for (const std::string& name : ShippedLexiconNames()) {
    fs::copy_file(GameFile(name), DataDir() / name, fs::copy_options::overwrite_existing);
  }
}

std::set<std::string> ShippedLexiconNames() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(GameFile(""))) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("TAL") && name.ends_with(".LEX")) names.insert(name);
  }
  return names;
}

std::set<std::string> FilesBelow(const std::filesystem::path& folder) {
  std::set<std::string> files;
  std::error_code error;
  // With the error code a missing folder gives the end iterator, and so an empty set, instead of
  // an exception.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string relative = std::filesystem::relative(it->path(), folder).string();
    // Directories are listed too, so a run that leaves an empty one behind is noticed.
    files.insert(relative + " " +
                 (it->is_regular_file() ? std::to_string(it->file_size()) : "dir"));
  }
  return files;
}

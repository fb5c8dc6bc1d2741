// The game directory of a run and the installation's data beneath it: the choice at the start,
// the host paths behind the DOS names the file services, the directory search and the graphics
// library are given, and the program's path and drive.
#include "platform/game_directory.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/additions.h"
#include "platform/ascii_case.h"
#include "platform/dos.h"
#include "platform/machine_state.h"

#ifndef TALMERO_DATA_FROM_PROGRAM
#define TALMERO_DATA_FROM_PROGRAM "../share/games/talmero"
#endif
#ifndef TALMERO_DATA_DIR
#define TALMERO_DATA_DIR "/usr/local/share/games/talmero"
#endif

namespace {

constexpr char LexiconMask[] = "TAL*.LEX";

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsPlainName(std::string_view name) {
  return !name.empty() && name.find(PathSeparator) == std::string_view::npos;
}

bool EndsWithCaseless(std::string_view name, std::string_view tail) {
  return name.size() > tail.size() &&
         EqualIgnoringCase(name.substr(name.size() - tail.size()), tail);
}

std::string InDirectory(const std::string& directory, std::string_view name) {
  if (directory.empty() || (!name.empty() && name.front() == PathSeparator))
    return std::string(name);
  return directory.back() == PathSeparator ? directory + std::string(name)
                                           : directory + PathSeparator + std::string(name);
}

// The root of the player's own data: $XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share. Empty when the player has no home directory.
std::string PlayerDataHome() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == PathSeparator) return dataHome;
  std::string home;
  if (const char* fromEnvironment = std::getenv("HOME");
      fromEnvironment != nullptr && *fromEnvironment) {
    home = fromEnvironment;
  } else if (const passwd* user = ::getpwuid(::getuid());
             user != nullptr && user->pw_dir != nullptr) {
    home = user->pw_dir;
  }
  return home.empty() ? home : InDirectory(home, ".local/share");
}

// Makes the directory and the folders above it that are missing, private to the player as the
// folders of a player's data are.
bool MakeDirectories(const std::string& path, std::string& reason) {
  for (size_t end = 1; end <= path.size(); ++end) {
    if (end != path.size() && path[end] != PathSeparator) continue;
    std::string part = path.substr(0, end);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      reason = std::strerror(errno);
      return false;
    }
  }
  if (!IsDirectory(path)) {
    reason = std::strerror(ENOTDIR);
    return false;
  }
  return true;
}

// The file of that name in a host directory, compared without regard to case; empty when none.
std::string FindCaselessIn(const std::string& directory, const std::string& name) {
  std::string exact = InDirectory(directory, name);
  std::error_code error;
  if (std::filesystem::exists(exact, error)) return exact;
  std::filesystem::path dir = directory.empty() ? "." : directory;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    std::string entryName = entry.path().filename().string();
    if (EqualIgnoringCase(entryName, name)) return InDirectory(directory, entryName);
  }
  return {};
}

// Whether a host directory holds a word list: a plain file (or a link to one) named like TAL*.LEX.
bool HoldsWordList(const std::filesystem::path& directory) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() >= 7 && EqualIgnoringCase(name.substr(0, 3), "TAL") &&
        EndsWithCaseless(name, ".LEX") && entry.is_regular_file(error)) {
      return true;
    }
  }
  return false;
}

// Why a host directory cannot be listed; empty when it can.
std::string WhyUnreadable(const std::string& directory) {
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return std::strerror(errno);
  ::closedir(listing);
  return {};
}

}  // namespace

std::string InstalledDataDirectory(const std::string& programPath) {
  if (!programPath.empty()) {
    std::error_code failed;
    const std::filesystem::path programDirectory = std::filesystem::path(programPath).parent_path();
    std::filesystem::path data =
        std::filesystem::weakly_canonical(programDirectory / TALMERO_DATA_FROM_PROGRAM, failed);
    if (!failed && IsDirectory(data.string())) return data.string();
    // The build's game directory, or a game directory unpacked anywhere: its lists beside it.
    if (HoldsWordList(programDirectory)) return programDirectory.string();
  }
  return IsDirectory(TALMERO_DATA_DIR) ? TALMERO_DATA_DIR : std::string();
}

bool ChooseGameDirectory(MachineOptions& options, std::string& message) {
  options.dataDir = InstalledDataDirectory(ProgramPathOf(options));
  std::string home = PlayerDataHome();
  if (!options.gameDir.empty()) {
    // --game-dir naming the player's own directory gets it as it is without the option.
    std::error_code failed;
    const std::string players = InDirectory(home, "talmero");
    options.shippedLexicons =
        !home.empty() && std::filesystem::equivalent(options.gameDir, players, failed);
    return true;
  }
  options.shippedLexicons = false;
  {
    // The directory search of the machine that is to run, before it runs.
    Machine toRun(options);
    MachineScope scope(toRun);
    SearchRec lexicon;
    if (FindFirst(LexiconMask, 0, lexicon) == 0) return true;  // a game directory of its own: here
  }
  if (home.empty()) {
    message = "no home directory for the player's game directory (set HOME or XDG_DATA_HOME)";
    return false;
  }
  std::string directory = InDirectory(home, "talmero");
  std::string reason;
  if (!MakeDirectories(directory, reason)) {
    message = "cannot make the game directory " + directory + ": " + reason;
    return false;
  }
  options.gameDir = directory;
  options.shippedLexicons = true;
  return true;
}

std::string HostPathToWrite(const MachineOptions& places, std::string_view name) {
  return InDirectory(places.gameDir, name);
}

bool InstalledFileCounts(const MachineOptions& places, std::string_view name) {
  if (places.dataDir.empty() || !IsPlainName(name)) return false;
  return places.shippedLexicons || EndsWithCaseless(name, ".BGI") ||
         EndsWithCaseless(name, ".CHR");
}

std::string HostPathToRead(const MachineOptions& places, std::string_view name) {
  std::string own = HostPathToWrite(places, name);
  struct stat info {};
  if (!InstalledFileCounts(places, name) || ::lstat(own.c_str(), &info) == 0) return own;
  std::string installed = InDirectory(places.dataDir, name);
  return ::stat(installed.c_str(), &info) == 0 ? installed : own;
}

std::string FindFileCaseless(const MachineOptions& places, const std::string& directory,
                             const std::string& name) {
  std::string own = FindCaselessIn(HostPathToWrite(places, directory), name);
  if (own.empty() && directory.empty() && InstalledFileCounts(places, name)) {
    own = FindCaselessIn(places.dataDir, name);
  }
  return own.empty() ? InDirectory(HostPathToWrite(places, directory), name) : own;
}

std::string ProgramPathOf(const MachineOptions& options) {
  if (!options.programPath.empty()) return options.programPath;
  std::error_code failed;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::string() : self.string();
}

// Up from the program's directory while the device stays the same.
std::string DriveRootOf(const MachineOptions& options) {
  if (!options.drive.empty()) {
    return options.drive.back() == PathSeparator ? options.drive : options.drive + PathSeparator;
  }
  std::error_code failed;
  std::filesystem::path at = std::filesystem::absolute(ProgramPathOf(options), failed).parent_path();
  struct stat here {};
  if (at.empty() || ::stat(at.c_str(), &here) != 0) return std::string(1, PathSeparator);
  while (at.has_relative_path()) {
    std::filesystem::path up = at.parent_path();
    struct stat above {};
    if (::stat(up.c_str(), &above) != 0 || above.st_dev != here.st_dev) break;
    at = up;
  }
  std::string root = at.string();
  return root.back() == PathSeparator ? root : root + PathSeparator;
}

std::string ProgramPath() { return ProgramPathOf(CurrentMachine().options); }
std::string ProgramDriveRoot() { return DriveRootOf(CurrentMachine().options); }

std::string FindWordListFile(const std::string& name, std::vector<std::string>& tried) {
  tried.clear();
  if (!IsPlainName(name)) return name;
  std::vector<std::string> places = {name};
  if (const std::string home = PlayerDataHome(); !home.empty()) {
    places.push_back(InDirectory(InDirectory(home, "talmero"), name));
  }
  if (const std::string data = InstalledDataDirectory(ProgramPathOf(MachineOptions{}));
      !data.empty()) {
    places.push_back(InDirectory(data, name));
  }
  for (const std::string& place : places) {
    struct stat info {};
    if (::stat(place.c_str(), &info) == 0) return place;
    tried.push_back(place);
  }
  return {};
}

std::string WhyNoFileWasFound(std::string_view mask) {
  const MachineOptions& places = CurrentMachine().options;
  std::error_code failed;
  const std::string gameDirectory =
      places.gameDir.empty() ? std::filesystem::current_path(failed).string() : places.gameDir;
  const std::string masked = "\"" + std::string(mask) + "\"";
  if (const std::string why = WhyUnreadable(gameDirectory); !why.empty()) {
    return "the game directory " + gameDirectory + " cannot be read (" + why + ")";
  }
  std::string said = "the game directory " + gameDirectory + " holds no " + masked + " file";
  if (!places.shippedLexicons) return said;
  if (places.dataDir.empty()) {
    return said + ", and no installed word lists were found beside the program nor in " +
           TALMERO_DATA_DIR;
  }
  if (const std::string why = WhyUnreadable(places.dataDir); !why.empty()) {
    return said + ", and the installed word lists' directory " + places.dataDir + " cannot be read (" +
           why + ")";
  }
  return said + ", nor does the installed word lists' directory " + places.dataDir;
}

std::string FileReadHostPath(std::string_view name) {
  std::error_code failed;
  const std::string path = HostPathToRead(CurrentMachine().options, name);
  const std::filesystem::path full = std::filesystem::absolute(path, failed);
  return failed ? path : full.string();
}

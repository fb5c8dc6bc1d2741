// DOS directory search (FindFirst / FindNext) over host directories: wildcard masks, attributes,
// name order, no crossing into other file systems, and the installation's files beside the game's.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/dos.h"
#include "platform/game_directory.h"
#include "platform/machine_state.h"

struct SearchState {
  std::vector<SearchRec> matches;  // without their state
  size_t next = 0;
};

namespace {

char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// One part of a DOS mask against one part of a name: "*" takes the rest of the part, "?" one
// character; letters without regard to case.
bool PartMatches(std::string_view mask, std::string_view part) {
  size_t at = 0;
  for (char m : mask) {
    if (m == '*') return true;
    if (at == part.size()) return false;
    if (m != '?' && Folded(m) != Folded(part[at])) return false;
    ++at;
  }
  return at == part.size();
}

struct NameParts {
  std::string_view name, extension;
};

// The extension is what follows the last dot; "." and ".." have none.
NameParts SplitName(std::string_view name) {
  if (name == "." || name == "..") return {name, {}};
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool MaskMatches(std::string_view mask, std::string_view name) {
  NameParts m = SplitName(mask), n = SplitName(name);
  return PartMatches(m.name, n.name) && PartMatches(m.extension, n.extension);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsDriveRoot(const MachineOptions& places, const struct stat& directory) {
  struct stat root {};
  return ::stat(DriveRootOf(places).c_str(), &root) == 0 && SameFile(directory, root);
}

// The DOS attribute of a host entry; false for entries DOS has no kind for (devices, pipes).
bool AttributeOf(const std::string& name, const struct stat& info, uint8_t& attr) {
  attr = 0;
  if (S_ISDIR(info.st_mode)) {
    attr = faDirectory;
  } else if (!S_ISREG(info.st_mode)) {
    return false;
  }
  if (S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    attr |= faReadOnly;
  }
  if (name.size() > 1 && name[0] == '.' && name != "..") attr |= faHidden;
  return true;
}

// DOS lists plain files always, and hidden files and directories only when asked for.
bool AttributeWanted(uint8_t entryAttr, uint8_t searchAttr) {
  constexpr uint8_t special = faHidden | faSysFile | faDirectory;
  return (entryAttr & special & ~searchAttr) == 0;
}

int32_t DosSize(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return 0;
  return info.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(info.st_size);
}

// An entry found on the host: its name and the host directory it lies in ("" or ending in the
// separator), with that directory's own status for the check of mount points.
struct HostEntry {
  std::string name;
  std::string directory;
  const struct stat* listed;
};

// The names of a host directory, without "." and ".."; false when it can't be read.
// The listing is closed on every way out, also when memory runs out for a name.
bool ReadNames(const std::string& directory, struct stat& here, std::vector<std::string>& names) {
  std::string path = directory.empty() ? "." : directory;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(
      ::stat(path.c_str(), &here) == 0 ? ::opendir(path.c_str()) : nullptr, ::closedir);
  if (!listing) return false;
  while (dirent* entry = ::readdir(listing.get())) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return true;
}

bool HasNameIgnoringCase(const std::vector<HostEntry>& entries, const std::string& name) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const HostEntry& entry) { return EqualIgnoringCase(entry.name, name); });
}

// directory is empty (the game directory) or ends in the separator. The game directory's own
// search also lists the installation's files that count there and that it lacks. An unreadable
// directory lists nothing.
std::vector<SearchRec> ListMatches(const MachineOptions& places, const std::string& directory,
                                   std::string_view mask, uint8_t searchAttr) {
  std::vector<SearchRec> matches;
  std::string hostDirectory = HostPathToWrite(places, directory);
  if (!hostDirectory.empty() && hostDirectory.back() != PathSeparator) hostDirectory += PathSeparator;
  struct stat here {}, installed {};
  std::vector<std::string> names;
  if (!ReadNames(hostDirectory, here, names)) return matches;
  std::vector<HostEntry> entries;
  for (const std::string& name : names) entries.push_back({name, hostDirectory, &here});
  std::vector<std::string> installedNames;
  std::string dataDirectory = places.dataDir + PathSeparator;
  if (directory.empty() && !places.dataDir.empty() &&
      ReadNames(dataDirectory, installed, installedNames)) {
    for (const std::string& name : installedNames) {
      if (InstalledFileCounts(places, name) && !HasNameIgnoringCase(entries, name)) {
        entries.push_back({name, dataDirectory, &installed});
      }
    }
  }
  std::sort(entries.begin(), entries.end(),
            [](const HostEntry& a, const HostEntry& b) { return a.name < b.name; });
  if (!IsDriveRoot(places, here)) {
    entries.insert(entries.begin(), {{".", hostDirectory, &here}, {"..", hostDirectory, &here}});
  }
  for (const HostEntry& entry : entries) {
    const std::string& name = entry.name;
    if (!MaskMatches(mask, name)) continue;
    struct stat info {};
    if (::lstat((entry.directory + name).c_str(), &info) != 0) continue;
    bool dotEntry = name == "." || name == "..";
    // A mount point inside the directory belongs to another file system: not listed.
    if (!dotEntry && info.st_dev != entry.listed->st_dev) continue;
    // A link is the file it points to; a link to anything else (a directory, a pipe, nothing) is
    // not listed, so that no search follows it and nobody opens it.
    if (S_ISLNK(info.st_mode) &&
        (::stat((entry.directory + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))) {
      continue;
    }
    uint8_t attr = 0;
    if (dotEntry) {
      attr = faDirectory;
    } else if (!AttributeOf(name, info, attr)) {
      continue;
    }
    if (!AttributeWanted(attr, searchAttr)) continue;
    matches.push_back(SearchRec{attr, DosSize(info), name, nullptr});
  }
  return matches;
}

int16_t TakeNext(SearchRec& rec) {
  if (!rec.state || rec.state->next >= rec.state->matches.size()) return dosNoMoreFiles;
  const SearchRec& match = rec.state->matches[rec.state->next++];
  rec.attr = match.attr;
  rec.size = match.size;
  rec.name = match.name;
  return 0;
}

}  // namespace

int16_t FindFirst(std::string_view mask, uint8_t attr, SearchRec& rec) {
  size_t slash = mask.rfind(PathSeparator);
  std::string directory = slash == std::string_view::npos ? std::string() : std::string(mask.substr(0, slash + 1));
  std::string_view pattern = slash == std::string_view::npos ? mask : mask.substr(slash + 1);
  rec.state = std::make_shared<SearchState>();
  rec.state->matches = ListMatches(CurrentMachine().options, directory, pattern, attr);
  return TakeNext(rec);
}

int16_t FindNext(SearchRec& rec) { return TakeNext(rec); }

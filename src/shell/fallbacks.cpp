// The VESA16 user driver with its detect routine, and the search of the program's drive for a
// directory that holds a graphics driver file.
#include "shell/fallbacks.h"

#include <cctype>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/graph.h"

namespace {

constexpr uint16_t VesaCurrentMode = 0x4F03;
constexpr uint16_t VesaAnswered = 0x004F;  // AL = 4Fh supported, AH = 00h succeeded
constexpr int16_t Vesa16Mode = 1;

// One search's result, shared by every level of the walk.
struct DriverSearch {
  bool found = false;
  std::string path;
};

bool IsDriverFileName(const std::string& name) {
  if (name.size() <= 4) return false;
  std::string tail = name.substr(name.size() - 3);
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail == "BGI";
}

// Depth first in the order the directory lists its entries; after a match this level stops at
// once, while the levels above still test their later files, and such a match replaces the path.
void WalkDirectory(DriverSearch& search, const std::string& dir) {
  if (search.found) return;
  SearchRec entry;  // each level keeps its own place in its directory
  int16_t status = FindFirst(dir + "*.*", faAnyFile, entry);
  while (status == 0) {
    if ((entry.attr & faDirectory) != 0 && entry.name != "." && entry.name != "..") {
      WalkDirectory(search, dir + entry.name + PathSeparator);
    }
    if ((entry.attr & (faDirectory | faVolumeID)) == 0 && IsDriverFileName(entry.name)) {
      search.found = true;
      search.path = dir;
      return;
    }
    status = FindNext(entry);
  }
}

}  // namespace

int16_t RegisterVesa16() { return InstallUserDriver("VESA16", DetectVesa16); }

int16_t DetectVesa16() {
  int16_t result = grError;
  Registers regs;
  regs.ax = VesaCurrentMode;
  VideoInterrupt(regs);
  if (regs.ax == VesaAnswered) result = Vesa16Mode;
  return result;
}

std::string FindDriverDirectory(uint8_t drive) {
  std::string result;
  // A host path has no drive letters: only the program's own drive can be searched.
  if (drive != 0) return result;
  DriverSearch search;
  WalkDirectory(search, ProgramDriveRoot());
  if (search.found) result = search.path;
  return result;
}

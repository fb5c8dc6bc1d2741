// The graphics library's core: drivers and InitGraph, the screen memory, pixels, lines and bars.
#include "platform/graph.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/backend.h"
#include "platform/graph_state.h"
#include "platform/host_io.h"
#include "platform/machine.h"

namespace {

// Our own driver for the four-colour 640 x 480 adapter.
constexpr int16_t Vga4Driver = 12;
// User drivers are numbered from here, in the order they are installed.
constexpr int16_t FirstUserDriver = 20;
// With FirstUserDriver at 20, the numbers handed out run from 20 to 29.
constexpr int MaxUserDrivers = 10;

// The first line of every driver file this library can load; the driver's name follows it.
constexpr std::string_view DriverFileMagic = "Talmero BGI driver 1\n";
constexpr size_t MaxDriverFileSize = 4096;

// colours has to be a power of two, because MaskColour uses colours - 1 as a bit mask, and at most
// 256, because a pixel is stored in one byte.
struct DriverMode {
  int16_t mode;
  int width;
  int height;
  int colours;
};

// What a driver requires, as opposed to Adapter, which is what the machine has; AdapterHas matches
// the two, and one adapter can meet several needs.
enum class Hardware { Ega, Mcga, Vga, Vga4, Vesa };

struct LibraryDriver {
  int16_t number;
  std::string_view file;  // the driver file's name without ".BGI"
  Hardware needs;
  std::vector<DriverMode> modes;
};

// The table is built on the first call and lives until the program ends, so OpenDriver may keep a
// pointer to an entry.
const std::vector<LibraryDriver>& LibraryDrivers() {
  static const std::vector<LibraryDriver> drivers = {
      {EGA, "EGAVGA", Hardware::Ega, {{0, 640, 200, 16}, {EGAHi, 640, 350, 16}}},
      {MCGA, "CGA", Hardware::Mcga, {{4, 640, 200, 2}, {MCGAHi, 640, 480, 2}}},
      {VGA, "EGAVGA", Hardware::Vga, {{0, 640, 200, 16}, {1, 640, 350, 16}, {VGAHi, 640, 480, 16}}},
      {Vga4Driver, "VGA4", Hardware::Vga4, {{0, 640, 480, 4}}},
  };
  return drivers;
}

// The user drivers this library can drive once their file is loaded, by name.
const LibraryDriver* KnownUserDriver(std::string_view name) {
  // The number 0 is never looked up here: a user driver's number comes from its position in
  // UserDrivers.
  static const LibraryDriver vesa16 = {
      0, "VESA16", Hardware::Vesa, {{0, 640, 480, 16}, {1, 800, 600, 16}}};
  return name == vesa16.file ? &vesa16 : nullptr;
}

// The position in UserDrivers is the driver's number minus FirstUserDriver, so removing or
// reordering entries would change numbers callers already hold.
struct UserDriver {
  std::string name;
  DetectRoutine detect;
};

Adapter CurrentAdapter = Adapter::Vga;
std::vector<UserDriver> UserDrivers;
// Written by InitGraph, and put back to grOk by GraphResult and ResetGraphics.
int16_t LastResult = grOk;
GraphState State;

// A VGA also runs the EGA's and the MCGA's modes.
bool AdapterHas(Hardware hardware) {
  bool vga = CurrentAdapter == Adapter::Vga || CurrentAdapter == Adapter::Svga;
  switch (hardware) {
    case Hardware::Ega:
      return vga || CurrentAdapter == Adapter::Ega;
    case Hardware::Mcga:
      return vga || CurrentAdapter == Adapter::Mcga;
    case Hardware::Vga:
      return vga;
    case Hardware::Vga4:
      return CurrentAdapter == Adapter::Vga4;
    case Hardware::Vesa:
      // VESA modes depend on the BIOS alone, so a plain VGA is refused here although it passes the
      // cases above.
      return VesaBiosPresent();
  }
  return false;
}

// The adapter's own driver and best mode, as the library's detection finds them.
bool DetectAdapter(int16_t& driver, int16_t& mode) {
  switch (CurrentAdapter) {
    case Adapter::Vga:
    case Adapter::Svga:
      driver = VGA, mode = VGAHi;
      return true;
    case Adapter::Mcga:
      driver = MCGA, mode = MCGAHi;
      return true;
    case Adapter::Vga4:
      driver = Vga4Driver, mode = 0;
      return true;
    case Adapter::Ega:
      driver = EGA, mode = EGAHi;
      return true;
    case Adapter::None:
      break;
  }
  return false;
}

// Asks the detect routines in order of installation, and the first that returns a mode of 0 or
// more wins. If the second driver installed returns 1, the result is driver 21, mode 1. When none
// answers, driver and mode stay as they were.
bool DetectUserDriver(int16_t& driver, int16_t& mode) {
  for (size_t n = 0; n < UserDrivers.size(); ++n) {
    if (UserDrivers[n].detect == nullptr) continue;
    int16_t found = UserDrivers[n].detect();
    if (found >= 0) {
      driver = static_cast<int16_t>(FirstUserDriver + n);
      mode = found;
      return true;
    }
  }
  return false;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 can have.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Loads the driver file: grOk when it is ours and belongs to that driver.
int16_t LoadDriverFile(const std::string& directory, std::string_view name) {
  std::string path = FindFileCaseless(directory, UpperCase(name) + ".BGI");
  std::string contents;
  if (!ReadRegularFile(path, MaxDriverFileSize + 1, contents)) return grFileNotFound;
  // The whole file must equal the magic line, the name in capitals and a line feed, 26 bytes for
  // VGA4; anything after that makes it grInvalidDriver.
  std::string expected = std::string(DriverFileMagic) + UpperCase(name) + "\n";
  return contents == expected ? grOk : grInvalidDriver;
}

// Back to the state before InitGraph; the generation still rises, so that back ends see the change.
void ForgetScreen() {
  // Saved first, because the assignment below replaces the whole state, the counter included.
  uint64_t generation = State.screen.generation;
  State = GraphState{};
  State.screen.generation = generation + 1;
}

// Starts from a cleared state, so no colour, fill or loaded font survives from an earlier screen.
// The back end is told last, when size, pixels and drawing defaults are all in place.
void OpenScreen(const DriverMode& mode, const std::string& directory) {
  ForgetScreen();
  State.screen.open = true;
  State.screen.width = mode.width;
  State.screen.height = mode.height;
  State.screen.colours = mode.colours;
  State.screen.pixels.assign(static_cast<size_t>(mode.width) * mode.height, 0);
  // The highest colour number is the default for drawing, 15 on a 16-colour screen.
  State.colour = mode.colours - 1;
  State.fillPattern = SolidFill;
  State.fillColour = mode.colours - 1;
  State.font = DefaultFont;
  State.textSize = 1;
  State.fontDirectory = directory;
  if (Backend* backend = ActiveBackend()) backend->ScreenOpened();
}

// Opens the driver's mode, or returns why not.
int16_t OpenDriver(int16_t driver, int16_t mode, const std::string& directory) {
  const LibraryDriver* found = nullptr;
  std::string fileName;
  // With two user drivers installed, 20 and 21 are taken here; 22 falls through to the library's
  // table, is not found there and gives grInvalidDriver.
  if (driver >= FirstUserDriver && driver < FirstUserDriver + static_cast<int>(UserDrivers.size())) {
    fileName = UserDrivers[static_cast<size_t>(driver - FirstUserDriver)].name;
    found = KnownUserDriver(UpperCase(fileName));
  } else {
    auto& drivers = LibraryDrivers();
    auto it = std::find_if(drivers.begin(), drivers.end(),
                           [driver](const LibraryDriver& d) { return d.number == driver; });
    if (it == drivers.end()) return grInvalidDriver;
    found = &*it;
    fileName = std::string(found->file);
  }
  // The order of the checks decides which error is reported: a missing file comes before absent
  // hardware, and absent hardware before a bad mode. The state is untouched until all of them have
  // passed.
  if (int16_t loaded = LoadDriverFile(directory, fileName); loaded != grOk) return loaded;
  if (found == nullptr) return grInvalidDriver;  // a well-formed file of a driver we cannot drive
  if (!AdapterHas(found->needs)) return grNotDetected;
  auto modeIt = std::find_if(found->modes.begin(), found->modes.end(),
                             [mode](const DriverMode& m) { return m.mode == mode; });
  if (modeIt == found->modes.end()) return grInvalidMode;
  OpenScreen(*modeIt, directory);
  return grOk;
}

bool InsideScreen(int x, int y) {
  return State.screen.open && x >= 0 && y >= 0 && x < State.screen.width && y < State.screen.height;
}

// Standard BGI fill patterns, 8 rows each, most significant bit = leftmost pixel.
constexpr uint8_t FillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // EmptyFill
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SolidFill
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LineFill        ===
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LtSlashFill     ///
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // SlashFill       /// thick
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // BkSlashFill     \\\ thick
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // LtBkSlashFill   \\\ .
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HatchFill       light hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHatchFill      heavy cross-hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // InterleaveFill
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // WideDotFill
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // CloseDotFill
};

}  // namespace

// ForgetScreen assigns to State in place, so this reference stays valid across InitGraph and
// CloseGraph, though the contents are reset.
GraphState& Graph() { return State; }

// On a 16-colour screen 17 becomes 17 & 15 = 1. Without a screen there are no bits to keep and the
// result is 0.
int MaskColour(int colour) {
  return State.screen.colours > 0 ? (colour & (State.screen.colours - 1)) : 0;
}

void MarkDrawn() { ++State.screen.generation; }

void Plot(int x, int y, int colour) {
  if (!InsideScreen(x, y)) return;
  State.screen.pixels[static_cast<size_t>(y) * State.screen.width + x] =
      static_cast<uint8_t>(MaskColour(colour));
}

// error tracks the distance from the ideal line, and a pass may step in x, in y or in both. From
// (0,0) to (3,1), dx = 3, dy = -1 and error starts at 2, which plots (0,0), (1,0), (2,1) and
// (3,1). Points off the screen are walked through too, and Plot drops them.
void PlotLine(int x1, int y1, int x2, int y2, int colour) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Plot(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    // Taken once before both tests, so that the x step's change to error does not affect the
    // decision about y.
    int twice = 2 * error;
    if (twice >= dy) error += dy, x1 += sx;
    if (twice <= dx) error += dx, y1 += sy;
  }
}

const Screen& CurrentScreen() { return State.screen; }

// Colours are 0xRRGGBB. A number outside the palette gives black, and any colour count other than
// 2 or 4 uses the 16-colour table.
uint32_t PaletteRgb(int colours, int n) {
  static constexpr uint32_t Ega16[16] = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  static constexpr uint32_t Mono[2] = {0x000000, 0xFFFFFF};
  static constexpr uint32_t Four[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
  if (n < 0) return 0;
  if (colours == 2) return n < 2 ? Mono[n] : 0;
  if (colours == 4) return n < 4 ? Four[n] : 0;
  return n < 16 ? Ega16[n] : 0;
}

// An open screen is left alone; the new adapter counts from the next InitGraph on.
void SetAdapter(Adapter adapter) { CurrentAdapter = adapter; }

bool VesaBiosPresent() { return CurrentAdapter == Adapter::Svga; }

// CloseGraph goes first so that the back end hears of the closing; ForgetScreen alone would not
// tell it. The chosen adapter is kept.
void ResetGraphics() {
  if (State.screen.open) CloseGraph();
  UserDrivers.clear();
  LastResult = grOk;
  ForgetScreen();
}

// A name already installed, compared without regard to case, keeps its number and only gets the
// new detect routine, even when the list is full. A failure is negative and so cannot be mistaken
// for a driver number.
int16_t InstallUserDriver(std::string_view name, DetectRoutine detect) {
  for (size_t n = 0; n < UserDrivers.size(); ++n) {
    if (UpperCase(UserDrivers[n].name) == UpperCase(name)) {
      UserDrivers[n].detect = detect;
      return static_cast<int16_t>(FirstUserDriver + n);
    }
  }
  if (UserDrivers.size() >= MaxUserDrivers) return grError;
  UserDrivers.push_back({std::string(name), detect});
  return static_cast<int16_t>(FirstUserDriver + UserDrivers.size() - 1);
}

// A screen already open is closed first, so a failed call leaves none open. The choice is made in
// copies: on failure mode keeps the caller's value and driver receives the negative error code.
void InitGraph(int16_t& driver, int16_t& mode, std::string_view path) {
  if (State.screen.open) CloseGraph();
  int16_t chosenDriver = driver, chosenMode = mode;
  int16_t result = grOk;
  // The library's own detection runs only when no user driver has answered. With Detect, the mode
  // passed in is ignored.
  if (driver == Detect && !DetectUserDriver(chosenDriver, chosenMode) &&
      !DetectAdapter(chosenDriver, chosenMode)) {
    result = grNotDetected;
  }
  if (result == grOk) result = OpenDriver(chosenDriver, chosenMode, std::string(path));
  LastResult = result;
  if (result == grOk) {
    driver = chosenDriver;
    mode = chosenMode;
  } else {
    driver = result;  // as the library reports a failure
  }
}

int16_t GraphResult() { return std::exchange(LastResult, grOk); }

// The state is cleared before the back end is called, so it already finds the screen closed. A
// second call does nothing.
void CloseGraph() {
  if (!State.screen.open) return;
  ForgetScreen();
  if (Backend* backend = ActiveBackend()) backend->ScreenClosed();
}

int GetMaxX() { return State.screen.width - 1; }
int GetMaxY() { return State.screen.height - 1; }
int GetMaxColor() { return State.screen.colours - 1; }

void SetFillStyle(int pattern, int colour) {
  // Keeps the value a valid row index into FillPatterns, which Bar uses without a further check.
  State.fillPattern = (pattern >= EmptyFill && pattern <= CloseDotFill) ? pattern : SolidFill;
  State.fillColour = colour;
}

// Both corners belong to the bar and may come in either order.
void Bar(int x1, int y1, int x2, int y2) {
  if (!State.screen.open) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // A bar wholly outside ends up with its start beyond its end, such as x from 700 to 639, and the
  // loops then draw nothing.
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, GetMaxX()), y2 = std::min(y2, GetMaxY());
  const uint8_t* pattern = FillPatterns[State.fillPattern];
  int colour = State.fillPattern == EmptyFill ? 0 : MaskColour(State.fillColour);
  for (int y = y1; y <= y2; ++y) {
    // The pattern is anchored to the screen and not to the bar, so neighbouring bars join without
    // a seam.
    uint8_t row = pattern[y % 8];
    uint8_t* line = &State.screen.pixels[static_cast<size_t>(y) * State.screen.width];
    for (int x = x1; x <= x2; ++x) {
      // Clear pattern bits write colour 0 and do not let the old picture show through. A HatchFill
      // row of 0x88 colours x = 0, 4, 8 and so on.
      line[x] = static_cast<uint8_t>((row & (0x80 >> (x % 8))) ? colour : 0);
    }
  }
  MarkDrawn();
}

// Stored as given; Plot masks it to the screen's colours when a pixel is set.
void SetColor(int colour) { State.colour = colour; }

void Rectangle(int x1, int y1, int x2, int y2) {
  if (!State.screen.open) return;
  PlotLine(x1, y1, x2, y1, State.colour);
  PlotLine(x2, y1, x2, y2, State.colour);
  PlotLine(x2, y2, x1, y2, State.colour);
  PlotLine(x1, y2, x1, y1, State.colour);
  // Raised once for the finished outline, as PlotLine does not raise the generation itself.
  MarkDrawn();
}

void Line(int x1, int y1, int x2, int y2) {
  if (!State.screen.open) return;
  PlotLine(x1, y1, x2, y2, State.colour);
  MarkDrawn();
}

unsigned GetPixel(int x, int y) {
  if (!InsideScreen(x, y)) return 0;
  return State.screen.pixels[static_cast<size_t>(y) * State.screen.width + x];
}

void PutPixel(int x, int y, int colour) {
  if (!State.screen.open) return;
  Plot(x, y, colour);
  MarkDrawn();
}

// The graphics library's core: drivers and InitGraph, the screen memory, pixels, lines and bars.
#include "platform/graph.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <utility>

#include "platform/backend.h"
#include "platform/game_directory.h"
#include "platform/graph_state.h"
#include "platform/host_io.h"
#include "platform/machine_state.h"

namespace {

// Our own driver for the four-colour 640 x 480 adapter.
constexpr int16_t Vga4Driver = 12;
// User drivers are numbered from here, in the order they are installed.
constexpr int16_t FirstUserDriver = 20;
// User drivers get the numbers 20 to 29. With the table full, InstallUserDriver answers grError
// for a new name, while a name already in it can still be given another detect routine.
constexpr int MaxUserDrivers = 10;

// The first line of every driver file this library can load; the driver's name follows it.
constexpr std::string_view DriverFileMagic = "Talmero BGI driver 1\n";
constexpr size_t MaxDriverFileSize = 4096;

// The colour count must be a power of two, since MaskColour uses colours - 1 as a bit mask, and at
// most 256, since the screen keeps one byte per pixel.
struct DriverMode {
  int16_t mode;
  int width;
  int height;
  int colours;
};

// What a driver needs, kept apart from Adapter because one adapter can meet several needs;
// AdapterHas holds the mapping.
enum class Hardware { Ega, Mcga, Vga, Vga4, Vesa };

struct LibraryDriver {
  int16_t number;
  std::string_view file;  // the driver file's name without ".BGI"
  Hardware needs;
  std::span<const DriverMode> modes;
};

// OpenDriver looks modes up by their number, not by their position, so a table may start at 4 as
// the MCGA's does.
constexpr DriverMode EgaModes[] = {{0, 640, 200, 16}, {EGAHi, 640, 350, 16}};
constexpr DriverMode McgaModes[] = {{4, 640, 200, 2}, {MCGAHi, 640, 480, 2}};
constexpr DriverMode VgaModes[] = {{0, 640, 200, 16}, {1, 640, 350, 16}, {VGAHi, 640, 480, 16}};
constexpr DriverMode Vga4Modes[] = {{0, 640, 480, 4}};
constexpr DriverMode Vesa16Modes[] = {{0, 640, 480, 16}, {1, 800, 600, 16}};

// EGA and VGA load the same file but differ in modes: driver 3 with mode 2 ends in grInvalidMode,
// driver 9 with mode 2 opens 640 x 480.
constexpr LibraryDriver LibraryDrivers[] = {
    {EGA, "EGAVGA", Hardware::Ega, EgaModes},
    {MCGA, "CGA", Hardware::Mcga, McgaModes},
    {VGA, "EGAVGA", Hardware::Vga, VgaModes},
    {Vga4Driver, "VGA4", Hardware::Vga4, Vga4Modes},
};

// The user drivers this library can drive once their file is loaded, by name.
constexpr LibraryDriver Vesa16Driver = {0, "VESA16", Hardware::Vesa, Vesa16Modes};

// The comparison is exact, so the caller must pass the name in upper case, as OpenDriver does.
const LibraryDriver* KnownUserDriver(std::string_view name) {
  return name == Vesa16Driver.file ? &Vesa16Driver : nullptr;
}

GraphState& Graph() { return CurrentMachine().graph; }
GraphDrivers& Drivers() { return CurrentMachine().graphDrivers; }

// A VGA also runs the EGA's and the MCGA's modes.
bool AdapterHas(Adapter adapter, Hardware hardware) {
  bool vga = adapter == Adapter::Vga || adapter == Adapter::Svga;
  switch (hardware) {
    case Hardware::Ega:
      return vga || adapter == Adapter::Ega;
    case Hardware::Mcga:
      return vga || adapter == Adapter::Mcga;
    case Hardware::Vga:
      return vga;
    case Hardware::Vga4:
      return adapter == Adapter::Vga4;
    case Hardware::Vesa:
      return adapter == Adapter::Svga;
  }
  return false;
}

// The adapter's own driver and best mode, as the library's detection finds them.
bool DetectAdapter(Adapter adapter, int16_t& driver, int16_t& mode) {
  switch (adapter) {
    case Adapter::Vga:
    // An SVGA is detected as a plain VGA; its 800 x 600 mode is reached only through the VESA16
    // user driver.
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

// Asks the routines in the order of installation, and the first that finds its hardware wins. If
// the second driver's routine returns 1, the result is driver 21, mode 1. When none answers,
// driver and mode stay untouched, so that InitGraph can go on to DetectAdapter.
bool DetectUserDriver(const std::vector<UserDriver>& userDrivers, int16_t& driver, int16_t& mode) {
  for (size_t n = 0; n < userDrivers.size(); ++n) {
    if (userDrivers[n].detect == nullptr) continue;
    int16_t found = userDrivers[n].detect();
    // Mode 0 is a valid answer; only negative values mean absent hardware.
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
  // toupper is undefined for negative values other than EOF, which a plain char above 127 may be,
  // hence the cast to unsigned char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Loads the driver file: grOk when it is ours and belongs to that driver.
int16_t LoadDriverFile(const std::string& directory, std::string_view name) {
  std::string path = FindFileCaseless(CurrentMachine().options, directory, UpperCase(name) + ".BGI");
  std::string contents;
  if (!ReadRegularFile(path, MaxDriverFileSize + 1, contents)) return grFileNotFound;
  // The whole contents must match: the magic line, the driver's name and a line feed, with nothing
  // after them. A valid file of another driver under this name therefore gives grInvalidDriver.
  std::string expected = std::string(DriverFileMagic) + UpperCase(name) + "\n";
  return contents == expected ? grOk : grInvalidDriver;
}

// Back to the state before InitGraph; the generation still rises, so that back ends see the change.
void ForgetScreen(GraphState& graph) {
  // Saved first because the assignment below resets it with everything else. That reset also drops
  // the triplex font and its triplexTried flag, so the next screen loads the font again from its
  // own directory.
  uint64_t generation = graph.screen.generation;
  graph = GraphState{};
  graph.screen.generation = generation + 1;
}

void OpenScreen(Machine& machine, const DriverMode& mode, const std::string& directory) {
  GraphState& graph = machine.graph;
  ForgetScreen(graph);
  graph.screen.open = true;
  graph.screen.width = mode.width;
  graph.screen.height = mode.height;
  graph.screen.colours = mode.colours;
  // One byte per pixel, row after row from the top, so (x, y) is at y * width + x; 640 x 480 takes
  // 307200 bytes. All start as colour 0.
  graph.screen.pixels.assign(static_cast<size_t>(mode.width) * mode.height, 0);
  graph.colour = mode.colours - 1;
  graph.fillPattern = SolidFill;
  graph.fillColour = mode.colours - 1;
  graph.font = DefaultFont;
  graph.textSize = 1;
  graph.fontDirectory = directory;
  // Told last, so that the back end finds the size, pixels and settings complete.
  if (machine.backend) machine.backend->ScreenOpened();
}

// Opens the driver's mode, or returns why not.
int16_t OpenDriver(Machine& machine, int16_t driver, int16_t mode, const std::string& directory) {
  const std::vector<UserDriver>& userDrivers = machine.graphDrivers.user;
  const LibraryDriver* found = nullptr;
  std::string fileName;
  // With two user drivers installed, 20 and 21 are taken here; 22 falls through to the library's
  // table and ends in grInvalidDriver.
  if (driver >= FirstUserDriver && driver < FirstUserDriver + static_cast<int>(userDrivers.size())) {
    fileName = userDrivers[static_cast<size_t>(driver - FirstUserDriver)].name;
    found = KnownUserDriver(UpperCase(fileName));
  } else {
    auto it = std::find_if(std::begin(LibraryDrivers), std::end(LibraryDrivers),
                           [driver](const LibraryDriver& d) { return d.number == driver; });
    if (it == std::end(LibraryDrivers)) return grInvalidDriver;
    found = &*it;
    fileName = std::string(found->file);
  }
  // The order of the checks decides which error is reported: the file comes first, so a missing
  // file gives grFileNotFound even when the adapter would not fit either. The screen is opened
  // only after all of them pass.
  if (int16_t loaded = LoadDriverFile(directory, fileName); loaded != grOk) return loaded;
  if (found == nullptr) return grInvalidDriver;  // a well-formed file of a driver we cannot drive
  if (!AdapterHas(machine.graphDrivers.adapter, found->needs)) return grNotDetected;
  auto modeIt = std::find_if(found->modes.begin(), found->modes.end(),
                             [mode](const DriverMode& m) { return m.mode == mode; });
  if (modeIt == found->modes.end()) return grInvalidMode;
  OpenScreen(machine, *modeIt, directory);
  return grOk;
}

bool InsideScreen(const Screen& screen, int x, int y) {
  return screen.open && x >= 0 && y >= 0 && x < screen.width && y < screen.height;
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

// With 16 colours the mask is 15, so 18 becomes 2 and -1 becomes 15. Without the test, a count of
// 0 would give the mask -1 and let each number through.
int MaskColour(const GraphState& graph, int colour) {
  return graph.screen.colours > 0 ? (colour & (graph.screen.colours - 1)) : 0;
}

// Back ends see a change by the risen generation. Drawing calls raise it once at their end, not
// for each pixel.
void MarkDrawn(GraphState& graph) { ++graph.screen.generation; }

void Plot(GraphState& graph, int x, int y, int colour) {
  if (!InsideScreen(graph.screen, x, y)) return;
  graph.screen.pixels[static_cast<size_t>(y) * graph.screen.width + x] =
      static_cast<uint8_t>(MaskColour(graph, colour));
}

// dy is kept negative, so one error term serves all directions. From (0,0) to (3,1), error starts
// at 3 - 1 = 2 and the points are (0,0), (1,0), (2,1), (3,1). Clipping is left to Plot point by
// point: a line leaving the screen keeps its slope, but its hidden part is still stepped through.
void PlotLine(GraphState& graph, int x1, int y1, int x2, int y2, int colour) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Plot(graph, x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    // Taken once before either step, so that both tests see the same error; a diagonal step passes
    // both.
    int twice = 2 * error;
    if (twice >= dy) error += dy, x1 += sx;
    if (twice <= dx) error += dx, y1 += sy;
  }
}

const Screen& CurrentScreen() { return Graph().screen; }

// Colours are 0xRRGGBB. A number outside the palette gives black, and any count other than 2 or 4
// uses the 16-colour table.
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

bool VesaBiosPresent() { return Drivers().adapter == Adapter::Svga; }

// A name already installed, in whatever case, keeps its number and only gets the new routine. The
// driver's file is not looked at until OpenDriver needs it.
int16_t InstallUserDriver(std::string_view name, DetectRoutine detect) {
  std::vector<UserDriver>& userDrivers = Drivers().user;
  for (size_t n = 0; n < userDrivers.size(); ++n) {
    if (UpperCase(userDrivers[n].name) == UpperCase(name)) {
      userDrivers[n].detect = detect;
      return static_cast<int16_t>(FirstUserDriver + n);
    }
  }
  if (userDrivers.size() >= MaxUserDrivers) return grError;
  userDrivers.push_back({std::string(name), detect});
  // The entry is already in the list, hence the - 1: the first driver gets 20 + 1 - 1 = 20.
  return static_cast<int16_t>(FirstUserDriver + userDrivers.size() - 1);
}

void InitGraph(int16_t& driver, int16_t& mode, std::string_view path) {
  Machine& machine = CurrentMachine();
  GraphDrivers& drivers = machine.graphDrivers;
  // The old screen goes first, so a failed call leaves no screen open.
  if (machine.graph.screen.open) CloseScreen(machine);
  // Work is done on copies: on failure the caller's mode stays as it was and only driver changes,
  // to the error code.
  int16_t chosenDriver = driver, chosenMode = mode;
  int16_t result = grOk;
  // User drivers are asked before the adapter, and only for Detect. Detection then replaces the
  // mode passed in; an explicit driver uses it as given.
  if (driver == Detect && !DetectUserDriver(drivers.user, chosenDriver, chosenMode) &&
      !DetectAdapter(drivers.adapter, chosenDriver, chosenMode)) {
    result = grNotDetected;
  }
  if (result == grOk) result = OpenDriver(machine, chosenDriver, chosenMode, std::string(path));
  drivers.lastResult = result;
  if (result == grOk) {
    driver = chosenDriver;
    mode = chosenMode;
  } else {
    driver = result;  // as the library reports a failure
  }
}

int16_t GraphResult() { return std::exchange(Drivers().lastResult, grOk); }

void CloseScreen(Machine& machine) {
  if (!machine.graph.screen.open) return;
  // The state is reset before the back end is told, so ScreenClosed already finds the screen
  // forgotten.
  ForgetScreen(machine.graph);
  if (machine.backend) machine.backend->ScreenClosed();
}

void CloseGraph() { CloseScreen(CurrentMachine()); }

int GetMaxX() { return Graph().screen.width - 1; }
int GetMaxY() { return Graph().screen.height - 1; }
int GetMaxColor() { return Graph().screen.colours - 1; }

void SetFillStyle(int pattern, int colour) {
  GraphState& graph = Graph();
  // Bar indexes FillPatterns with this value unchecked, so it must stay within 0 to 11.
  graph.fillPattern = (pattern >= EmptyFill && pattern <= CloseDotFill) ? pattern : SolidFill;
  graph.fillColour = colour;
}

// Both corners are included and may come in any order. The pattern is aligned to the screen, not
// to the bar, so neighbouring bars join without a seam. Its gaps are painted with colour 0 rather
// than left as they were.
void Bar(int x1, int y1, int x2, int y2) {
  GraphState& graph = Graph();
  Screen& screen = graph.screen;
  if (!screen.open) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Pixels are written directly below, without Plot's check, so the bounds must be cut here. A bar
  // wholly off the screen ends up with a start beyond its end, and the loops write nothing.
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, screen.width - 1), y2 = std::min(y2, screen.height - 1);
  const uint8_t* pattern = FillPatterns[graph.fillPattern];
  int colour = graph.fillPattern == EmptyFill ? 0 : MaskColour(graph, graph.fillColour);
  for (int y = y1; y <= y2; ++y) {
    uint8_t row = pattern[y % 8];
    uint8_t* line = &screen.pixels[static_cast<size_t>(y) * screen.width];
    for (int x = x1; x <= x2; ++x) {
      // In LtSlashFill, row 0 is 0x01 and lights x = 7, as 0x80 >> 7 is 1; row 1 is 0x02 and
      // lights x = 6.
      line[x] = static_cast<uint8_t>((row & (0x80 >> (x % 8))) ? colour : 0);
    }
  }
  MarkDrawn(graph);
}

// Stored unmasked; Plot masks it when drawing. InitGraph sets it back to the highest colour.
void SetColor(int colour) { Graph().colour = colour; }

void Rectangle(int x1, int y1, int x2, int y2) {
  GraphState& graph = Graph();
  if (!graph.screen.open) return;
  // Each edge includes both its ends, so corners are plotted twice, which is harmless because Plot
  // overwrites.
  PlotLine(graph, x1, y1, x2, y1, graph.colour);
  PlotLine(graph, x2, y1, x2, y2, graph.colour);
  PlotLine(graph, x2, y2, x1, y2, graph.colour);
  PlotLine(graph, x1, y2, x1, y1, graph.colour);
  MarkDrawn(graph);
}

void Line(int x1, int y1, int x2, int y2) {
  GraphState& graph = Graph();
  if (!graph.screen.open) return;
  PlotLine(graph, x1, y1, x2, y2, graph.colour);
  MarkDrawn(graph);
}

// Returns the colour number as masked when drawn, not an RGB value; PaletteRgb translates it.
unsigned GetPixel(int x, int y) {
  const Screen& screen = Graph().screen;
  if (!InsideScreen(screen, x, y)) return 0;
  return screen.pixels[static_cast<size_t>(y) * screen.width + x];
}

void PutPixel(int x, int y, int colour) {
  GraphState& graph = Graph();
  if (!graph.screen.open) return;
  Plot(graph, x, y, colour);
  MarkDrawn(graph);
}

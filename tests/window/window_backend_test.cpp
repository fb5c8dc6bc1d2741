// The window back end in a real run on SDL's off-screen video driver: host events go in, PC keys,
// mouse counts, buttons and the end of the run come out.
#include "platform/window/window_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/machine.h"
#include "platform/window/surface_picture.h"
#include "shared/clock.h"
#include "support/test_directory.h"

namespace {

MachineOptions WindowOptions(int scale, bool timeBar) {
  MachineOptions options;
  options.mute = true;
  options.scale = scale;
  options.timeBar = timeBar;
  return options;
}

// Runs a program in the window on a 640 x 480 screen; the time bar only where a test asks for it.
int RunInWindow(int scale, const std::function<void()>& program, bool timeBar = false) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  return RunMachine(WindowOptions(scale, timeBar), [&] {
    int16_t driver = Detect;
    int16_t mode = 0;
    InitGraph(driver, mode, TALMERO_GAME_DIR "/");
    ASSERT_EQ(GraphResult(), grOk);
    program();
  }, CreateWindowBackend);
}

// SDL copies the event into its queue, so the local may end here. No key-up follows, and the text
// a real key press would bring has to be pushed with PushText.
void PushKeyDown(SDL_Scancode key, SDL_Keycode symbol, uint16_t modifiers = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = symbol;
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

void PushText(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
  SDL_PushEvent(&event);
}

// x and y are window pixels: at scale 2 the point 200, 100 is pixel 100, 50 of the program's
// screen.
void PushMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void PushButton(Uint32 type, uint8_t button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

// Every byte the keyboard gives for the events pushed so far. A poll with nothing new sleeps until
// the next host event, so an F11 pushed last marks the end; its bytes are left out.
std::vector<int> ReadAllKeys() {
  PushKeyDown(SDL_SCANCODE_F11, SDLK_F11);
  std::vector<int> bytes;
  // The size test comes first, so the look-backs never reach before the vector. With Up pushed the
  // bytes are 0, 72, 0, 0x85: the loop ends after four and the cut leaves 0, 72. An F11 pushed
  // earlier by a test would end the read there and leave the later keys unread.
  while (bytes.size() < 2 || bytes[bytes.size() - 2] != 0 || bytes.back() != 0x85)
    bytes.push_back(ReadKey());
  bytes.resize(bytes.size() - 2);
  return bytes;
}

TEST(WindowRun, KeysArriveAsThePcGivesThem) {
  std::vector<int> bytes;
  const int code = RunInWindow(1, [&] {
    PushKeyDown(SDL_SCANCODE_UP, SDLK_UP);                 // 0, 72
    PushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN);         // 13
    PushKeyDown(SDL_SCANCODE_A, SDLK_a);                   // a typed letter comes as text only
    PushText("a");
    PushKeyDown(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE);      // Ä on a German keyboard
    PushText("\xC3\xA4");                                  // ä: 0x84 in code page 437
    PushText("\xC3\xB6\xC3\xBC\xC3\x9F");                  // öüß: 0x94 0x81 0xE1
    PushText("\xE2\x82\xAC");                              // € is not in code page 437: dropped
    PushKeyDown(SDL_SCANCODE_D, SDLK_d, KMOD_LALT);        // Alt+D: 0, 32 and no d
    PushText("d");
    PushKeyDown(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);       // Ctrl+C: 3
    // The space bar gives its byte through the text event, unlike Return above, so one ' ' is
    // expected and not two.
    PushKeyDown(SDL_SCANCODE_SPACE, SDLK_SPACE);
    PushText(" ");
    bytes = ReadAllKeys();
  });
  EXPECT_EQ(code, 0);
  const std::vector<int> expected{0, 72, 13, 'a', 0x84, 0x94, 0x81, 0xE1, 0, 32, 3, ' '};
  EXPECT_EQ(bytes, expected);
}

// Every F12 takes the next number that no file has: a file or a link that is there is never
// written over, not even a link to nowhere.
TEST(WindowRun, F12WritesNumberedScreenshotsOverNoFile) {
  const TestDirectory dir("window");
  dir.Write("talmero-0002.png", "the player's own");
  std::filesystem::create_symlink("nowhere", dir / "talmero-0003.png");
  std::vector<int> keys;
  const int code = RunInWindow(1, [&] {
    PushKeyDown(SDL_SCANCODE_F12, SDLK_F12);
    PushKeyDown(SDL_SCANCODE_F12, SDLK_F12);
    keys = ReadAllKeys();
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(keys.empty()) << "F12 is the window's own key";
  EXPECT_EQ(ReadFileText(dir / "talmero-0001.png").substr(1, 3), "PNG");
  EXPECT_EQ(dir.Read("talmero-0002.png"), "the player's own");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "talmero-0003.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
  EXPECT_EQ(ReadFileText(dir / "talmero-0004.png").substr(1, 3), "PNG");
  EXPECT_FALSE(std::filesystem::exists(dir / "talmero-0005.png"));
}

TEST(WindowRun, F12WithEveryNumberTakenWritesNothingAndSaysSo) {
  const TestDirectory dir("window");
  char name[32];
  for (int n = 1; n <= 9999; ++n) {
    std::snprintf(name, sizeof name, "talmero-%04d.png", n);
    dir.Write(name, "");
  }
  ::testing::internal::CaptureStderr();
  const int code = RunInWindow(1, [&] {
    PushKeyDown(SDL_SCANCODE_F12, SDLK_F12);
    ReadAllKeys();
  });
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(errors, "talmero: no screenshot written: talmero-0001.png to talmero-9999.png are all "
                    "there already\n");
  EXPECT_EQ(std::filesystem::file_size(dir / "talmero-9999.png"), 0u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()), 9999);
}

// buttons is a bit mask: 1 left, 2 right, 4 middle, so 6 is right and middle held together. dx and
// dy are movement since the reading before, not a position.
struct MouseReading {
  uint16_t buttons;
  int16_t dx;
  int16_t dy;
};

MouseReading ReadMouse() {
  Registers regs;
  // Function 3 returns the buttons in BX, function 0Bh the movement counts in CX and DX. BX is
  // saved in between because both calls share one register set. The counts are signed: 0xFFFB
  // becomes -5.
  regs.ax = 3;
  MouseInterrupt(regs);
  const uint16_t buttons = regs.bx;
  regs.ax = 0x0B;
  MouseInterrupt(regs);
  return {buttons, static_cast<int16_t>(regs.cx), static_cast<int16_t>(regs.dx)};
}

TEST(WindowRun, MouseCountsAreScreenPixelsAndEveryClickIsSeen) {
  std::vector<MouseReading> readings;
  const int code = RunInWindow(2, [&] {
    PushMotion(200, 100);                                     // screen 100, 50
    readings.push_back(ReadMouse());
    PushMotion(190, 120);                                     // screen 95, 60
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 190, 120);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 190, 120);  // a quick click: one poll apart
    // At scale 2 the point 191, 121 is still screen pixel 95, 60, so these events add no movement.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 191, 121);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 191, 121);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 191, 121);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 191, 121);
    // Six readings for six button events: the mask goes 1, 0, 2, 6, 4, 0. The move to 95, 60 is
    // counted in the first of them, with the left press.
    for (int i = 0; i < 6; ++i) readings.push_back(ReadMouse());
  });
  EXPECT_EQ(code, 0);
  // Stops here on a wrong count, as the loop below indexes expected, which has seven entries.
  ASSERT_EQ(readings.size(), 7u);
  const MouseReading expected[] = {
      {0, 100, 50}, {1, -5, 10}, {0, 0, 0}, {2, 0, 0}, {6, 0, 0}, {4, 0, 0}, {0, 0, 0},
  };
  for (size_t i = 0; i < readings.size(); ++i) {
    EXPECT_EQ(readings[i].buttons, expected[i].buttons) << "reading " << i;
    EXPECT_EQ(readings[i].dx, expected[i].dx) << "reading " << i;
    EXPECT_EQ(readings[i].dy, expected[i].dy) << "reading " << i;
  }
}

// The window's own picture, read back from its surface.
struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // The mask drops the alpha byte, so colours compare as 0xRRGGBB. There is no range check;
  // ExpectPicture compares the size before it calls this.
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};

// To be called during the run, while the window exists. If no window or surface is found the
// picture stays 0 x 0, which ExpectPicture reports as a wrong width.
WindowPicture ReadWindow() {
  WindowPicture picture;
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 1000 && !window; ++id) {
    SDL_Window* candidate = SDL_GetWindowFromID(id);
    if (candidate && std::string(SDL_GetWindowTitle(candidate)) == "Talmero") window = candidate;
  }
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return picture;
  picture.width = surface->w;
  picture.height = surface->h;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  // The surface belongs to the window, so its pixels are copied to outlast it. Its rows may be
  // padded, hence the pitch; the copy is packed at 4 bytes a pixel, as At expects.
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(),
                    picture.width * 4);
  return picture;
}

struct ExpectedPixel {
  int x, y;
  uint32_t rgb;
};

void ExpectPicture(const WindowPicture& picture, int width, int height,
                   const std::vector<ExpectedPixel>& pixels, const char* what) {
  ASSERT_EQ(picture.width, width) << what;
  ASSERT_EQ(picture.height, height) << what;
  for (const ExpectedPixel& p : pixels)
    EXPECT_EQ(picture.At(p.x, p.y), p.rgb) << what << ": pixel " << p.x << ", " << p.y;
}

TEST(WindowRun, PictureIsScaledWholeAndCentredOnBlackInFullScreen) {
  constexpr uint32_t Black = 0x000000, Yellow = 0xFFFF55, White = 0xFFFFFF, Blue = 0x0000AA;
  WindowPicture windowed;
  // The margins are (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144, so the screen's last pixel,
  // 639, 479, lands on 831, 623.
  WindowPicture fullScreen;
  WindowPicture back;
  const int code = RunInWindow(2, [&] {
    SetFillStyle(1, 1);
    Bar(0, 0, 639, 479);  // blue all over
    SetFillStyle(1, 14);
    Bar(0, 0, 9, 9);      // a yellow square in the top-left corner
    PutPixel(639, 479, 15);
    // The bytes are dropped: what counts is that the back end handles its events before the window
    // is read.
    ReadAllKeys();
    windowed = ReadWindow();
    PushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    ReadAllKeys();
    fullScreen = ReadWindow();
    PushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    ReadAllKeys();
    back = ReadWindow();
  });
  EXPECT_EQ(code, 0);
  // Scale 2: every screen pixel is 2 x 2 window pixels.
  ExpectPicture(windowed, 1280, 960,
                {{0, 0, Yellow}, {19, 19, Yellow}, {20, 19, Blue}, {19, 20, Blue},
                 {1277, 957, Blue}, {1278, 958, White}, {1279, 959, White}},
                "window at scale 2");
  // The off-screen driver's desktop is 1024 x 768: scale 1, 192 and 144 pixels of black around.
  ExpectPicture(fullScreen, 1024, 768,
                {{191, 144, Black}, {192, 143, Black}, {192, 144, Yellow}, {201, 153, Yellow},
                 {202, 154, Blue}, {831, 623, White}, {832, 623, Black}, {831, 624, Black}},
                "full screen");
  ExpectPicture(back, 1280, 960, {{19, 19, Yellow}, {1279, 959, White}}, "back in the window");
}

// The clock's own handler, then a flag at the tick a test waits for: the window's main line sleeps
// through every other tick.
PollFlag Reached;
std::atomic<uint64_t> ReachAt{0};
void RaiseAtTick(void* previous) {
  CallInterruptHandler(*static_cast<InterruptHandler*>(previous));
  if (TicksDelivered() == ReachAt) Reached = true;
}

// Sleeps through n ticks; then a poll draws what they changed.
void WaitTicks(int n) {
  Reached = false;
  ReachAt = TicksDelivered() + n;
  while (!Reached) KeyPressed();
  ReadAllKeys();
}

// The bar's row of the strip under the picture at scale 1: which x are the time left (L, or R in
// the last seconds), the empty track (T) or black (.), sampled every 40 pixels.
std::string BarRow(const WindowPicture& picture) {
  std::string row;
  for (int x = 0; x < picture.width; x += 40) {
    const uint32_t rgb = picture.At(x, 482);
    row += rgb == TimeLeftRgb ? 'L' : rgb == LastSecondsRgb ? 'R' : rgb == TimeTrackRgb ? 'T'
           : rgb == 0 ? '.' : '?';
  }
  return row;
}

TEST(WindowRun, TheTimeBarUnderThePictureEmptiesWithTheClockAndGrowsWithABonus) {
  Clock clock;
  WindowPicture idle, half, grown, over;
  const int code = RunInWindow(1, [&] {
    SetFillStyle(1, 1);
    Bar(0, 0, 639, 479);
    ClockInstall(clock);
    InterruptHandler clockHandler = GetIntVec(TimerInterrupt);
    SetIntVec(TimerInterrupt, {RaiseAtTick, &clockHandler});
    WaitTicks(1);
    idle = ReadWindow();
    ClockStart(clock, 40);
    WaitTicks(20);  // 20 of the 39 the bar started from
    half = ReadWindow();
    ClockAdd(clock, 100);
    WaitTicks(10);  // 110 of 119
    grown = ReadWindow();
    ClockSetIdle(clock);
    WaitTicks(1);
    over = ReadWindow();
    SetIntVec(TimerInterrupt, clockHandler);
    ClockRemove(clock);
  }, true);
  EXPECT_EQ(code, 0);
  // The window has a strip of its own under the picture, which keeps its place and scale.
  ExpectPicture(idle, 640, 486, {{0, 0, 0x0000AA}, {639, 479, 0x0000AA}, {0, 480, 0}}, "idle");
  EXPECT_EQ(BarRow(idle), "................") << "no game: no bar";
  // Half the time left; a tick more under load leaves it a little shorter.
  EXPECT_TRUE(BarRow(half) == "RRRRRRRRTTTTTTTT" || BarRow(half) == "RRRRRRRRRTTTTTTT") << BarRow(half);
  EXPECT_EQ(BarRow(grown), "RRRRRRRRRRRRRRRT") << "the bonus filled the bar anew";
  EXPECT_EQ(BarRow(over), "................") << "the clock idle: the bar is gone";
  ExpectPicture(over, 640, 486, {{0, 479, 0x0000AA}}, "the picture after the game");
}

TEST(WindowRun, ClosingTheWindowEndsTheRunWithZero) {
  bool returned = false;
  const int code = RunInWindow(1, [&] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // No key is pushed, so the run has to be left from inside KeyPressed. The flag after the loop
    // then stays false, which shows that the program was stopped and did not finish.
    while (!KeyPressed()) {
    }
    returned = true;
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(returned);
}

}  // namespace

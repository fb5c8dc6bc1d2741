// The window back end in a real run on SDL's off-screen video driver: host events go in, PC keys,
// mouse counts, buttons and the end of the run come out.
#include "platform/window/window_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/graph.h"
#include "platform/machine.h"

namespace {

MachineOptions WindowOptions(int scale) {
  MachineOptions options;
  options.mute = true;
  options.scale = scale;
  return options;
}

// Runs a program in the window on a 640 x 480 screen.
int RunInWindow(int scale, const std::function<void()>& program) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  return RunMachine(WindowOptions(scale), [&] {
    int16_t driver = Detect;
    int16_t mode = 0;
    InitGraph(driver, mode, TALMERO_GAME_DIR "/");
    ASSERT_EQ(GraphResult(), grOk);
    program();
  }, CreateWindowBackend);
}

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

// Every byte the keyboard gives until nothing is waiting (a few polls without a key).
std::vector<int> ReadAllKeys() {
  std::vector<int> bytes;
  for (int quiet = 0; quiet < 3;) {
    if (KeyPressed()) {
      bytes.push_back(ReadKey());
      quiet = 0;
    } else {
      ++quiet;
    }
  }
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
    PushKeyDown(SDL_SCANCODE_SPACE, SDLK_SPACE);
    PushText(" ");
    bytes = ReadAllKeys();
  });
  EXPECT_EQ(code, 0);
  const std::vector<int> expected{0, 72, 13, 'a', 0x84, 0x94, 0x81, 0xE1, 0, 32, 3, ' '};
  EXPECT_EQ(bytes, expected);
}

TEST(WindowRun, F12WritesNumberedScreenshots) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "talmero-window-f12";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::vector<int> keys;
  const int code = RunInWindow(1, [&] {
    PushKeyDown(SDL_SCANCODE_F12, SDLK_F12);
    PushKeyDown(SDL_SCANCODE_F12, SDLK_F12);
    keys = ReadAllKeys();
  });
  std::filesystem::current_path(before);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(keys.empty()) << "F12 is the window's own key";
  EXPECT_TRUE(std::filesystem::exists(dir / "talmero-0001.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "talmero-0002.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "talmero-0003.png"));
  std::filesystem::remove_all(dir);
}

struct MouseReading {
  uint16_t buttons;
  int16_t dx;
  int16_t dy;
};

MouseReading ReadMouse() {
  Registers regs;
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
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 191, 121);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 191, 121);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 191, 121);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 191, 121);
    for (int i = 0; i < 6; ++i) readings.push_back(ReadMouse());
  });
  EXPECT_EQ(code, 0);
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

TEST(WindowRun, ClosingTheWindowEndsTheRunWithZero) {
  bool returned = false;
  const int code = RunInWindow(1, [&] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    while (!KeyPressed()) {
    }
    returned = true;
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(returned);
}

}  // namespace

// Opens the window on a 640 x 480 screen and logs what arrives: each key's bytes and the mouse.
//
//   window_input_probe LOG [--scale=N ...]
// Lines: "key C S" (character and scan code, hex; C 00 for an extended key), "motion X Y" (the
// sum of the motion counts so far) and "buttons B". Esc ends the run with exit code 0.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/graph.h"
#include "platform/machine.h"
#include "platform/window/window_backend.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_input_probe LOG [machine options]\n");
    return 2;
  }
  std::vector<char*> machineArgs{argv[0]};
  for (int i = 2; i < argc; ++i) machineArgs.push_back(argv[i]);
  MachineOptions options;
  std::string message;
  if (ParseCommandLine(static_cast<int>(machineArgs.size()), machineArgs.data(), options, message) != 0) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
  }
  FILE* log = std::fopen(argv[1], "w");
  if (!log) return 2;
  std::setvbuf(log, nullptr, _IOLBF, 0);  // a line at a time: the scripts wait for what came
  const int code = RunMachine(options, [log] {
    int16_t driver = Detect;
    int16_t mode = 0;
    InitGraph(driver, mode, "");
    int motionX = 0;
    int motionY = 0;
    uint16_t buttons = 0;
    for (;;) {
      Registers mouse;
      mouse.ax = 3;
      MouseInterrupt(mouse);
      if (mouse.bx != buttons) {
        buttons = mouse.bx;
        std::fprintf(log, "buttons %u\n", buttons);
      }
      mouse.ax = 0x0B;
      MouseInterrupt(mouse);
      if (mouse.cx != 0 || mouse.dx != 0) {
        motionX += static_cast<int16_t>(mouse.cx);
        motionY += static_cast<int16_t>(mouse.dx);
        std::fprintf(log, "motion %d %d\n", motionX, motionY);
      }
      while (KeyPressed()) {
        const uint8_t character = ReadKey();
        const uint8_t scan = character == 0 ? ReadKey() : 0;
        std::fprintf(log, "key %02X %02X\n", character, scan);
        if (character == 27) {
          std::fflush(log);
          CloseGraph();
          return;
        }
      }
      std::fflush(log);
    }
  }, CreateWindowBackend);
  std::fclose(log);
  return code;
}

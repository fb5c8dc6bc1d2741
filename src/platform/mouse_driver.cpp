// The mouse driver (interrupt 33h: reset, buttons, motion counters) and the video BIOS's answer to
// the VESA query (interrupt 10h).
#include <algorithm>
#include <atomic>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/machine_state.h"

namespace {

constexpr uint16_t DriverPresent = 0xFFFF;
constexpr uint16_t DriverButtonCount = 2;

// The counters are 16-bit registers: motion beyond their range is held at its end.
uint16_t TakeMotion(std::atomic<int32_t>& counter) {
  int32_t motion = std::clamp<int32_t>(counter.exchange(0), INT16_MIN, INT16_MAX);
  return static_cast<uint16_t>(static_cast<int16_t>(motion));
}

}  // namespace

void AddMouseMotion(int dx, int dy) {
  MouseDriverState& mouse = CurrentMachine().mouse;
  mouse.motionX.fetch_add(dx);
  mouse.motionY.fetch_add(dy);
}

void SetMouseButtons(uint16_t buttons) { CurrentMachine().mouse.buttons = buttons; }
uint16_t CurrentMouseButtons() { return CurrentMachine().mouse.buttons.load(); }

// Without a driver the interrupt returns at once and leaves every register as it was.
void MouseInterrupt(Registers& regs) {
  MouseDriverState& mouse = CurrentMachine().mouse;
  if (!mouse.loaded) return;
  switch (regs.ax) {
    case 0x0000:
      mouse.motionX = 0;
      mouse.motionY = 0;
      regs.ax = DriverPresent;
      regs.bx = DriverButtonCount;
      break;
    case 0x0003:
      MachinePoll(PollKind::MouseButtons);
      regs.bx = mouse.buttons.load();
      break;
    case 0x000B:
      regs.cx = TakeMotion(mouse.motionX);
      regs.dx = TakeMotion(mouse.motionY);
      break;
    default:
      break;
  }
}

void VideoInterrupt(Registers& regs) {
  if (regs.ax == 0x4F03 && CurrentMachine().options.display == Adapter::Svga) {
    regs.ax = 0x004F;
    regs.bx = 0x0102;  // the VESA mode of 800 x 600 in 16 colours
  }
}

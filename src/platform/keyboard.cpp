// The BIOS keyboard: the 15-key type-ahead buffer, the key-waiting test, the key read with its
// extended-key scan code, and the break key.
#include <atomic>
#include <mutex>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/machine_state.h"

namespace {

constexpr int BufferRoom = 15;

struct BufferedKey {
  uint8_t character;
  uint8_t scanCode;
};

std::mutex BufferLock;
BufferedKey Buffer[BufferRoom];
int BufferStart = 0;
int BufferCount = 0;
std::atomic<bool> BreakPressed{false};
// The scan code of an extended key whose 0 byte has been read already.
bool ScanCodePending = false;
uint8_t PendingScanCode = 0;

bool BufferHoldsKey() {
  std::lock_guard hold(BufferLock);
  return BufferCount > 0;
}

BufferedKey TakeKey() {
  std::lock_guard hold(BufferLock);
  BufferedKey key = Buffer[BufferStart];
  BufferStart = (BufferStart + 1) % BufferRoom;
  --BufferCount;
  return key;
}

void HaltOnBreak() {
  if (BreakPressed.exchange(false)) Halt(255);
}

}  // namespace

void ResetKeyboard() {
  std::lock_guard hold(BufferLock);
  BufferStart = 0;
  BufferCount = 0;
  BreakPressed = false;
  ScanCodePending = false;
}

void PushKey(uint8_t character, uint8_t scanCode) {
  std::lock_guard hold(BufferLock);
  if (BufferCount == BufferRoom) return;  // the BIOS beeps and loses the key
  Buffer[(BufferStart + BufferCount) % BufferRoom] = {character, scanCode};
  ++BufferCount;
}

void PressCtrlBreak() { BreakPressed = true; }

// A pending scan code or a pressed break key count as a waiting key, so that a loop that tests
// before it reads goes on to the read that delivers them.
bool KeyWaiting() { return ScanCodePending || BreakPressed || BufferHoldsKey(); }

bool KeyPressed() {
  MachinePoll(PollKind::KeyTest);
  return KeyWaiting();
}

uint8_t ReadKey() {
  if (ScanCodePending) {
    ScanCodePending = false;
    return PendingScanCode;
  }
  HaltOnBreak();
  while (!BufferHoldsKey()) {
    MachinePoll(PollKind::KeyRead);
    HaltOnBreak();
  }
  BufferedKey key = TakeKey();
  if (key.character != 0) return key.character;
  ScanCodePending = true;
  PendingScanCode = key.scanCode;
  return 0;
}

// The BIOS keyboard: the 15-key type-ahead buffer, the key-waiting test, the key read with its
// extended-key scan code, and the break key.
#include <mutex>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/machine_state.h"

namespace {

using BufferedKey = KeyboardState::BufferedKey;
constexpr int BufferRoom = KeyboardState::BufferRoom;

bool BufferHoldsKey(KeyboardState& keyboard) {
  std::lock_guard hold(keyboard.bufferLock);
  return keyboard.bufferCount > 0;
}

BufferedKey TakeKey(KeyboardState& keyboard) {
  std::lock_guard hold(keyboard.bufferLock);
  BufferedKey key = keyboard.buffer[keyboard.bufferStart];
  keyboard.bufferStart = (keyboard.bufferStart + 1) % BufferRoom;
  --keyboard.bufferCount;
  return key;
}

void HaltOnBreak(KeyboardState& keyboard) {
  if (keyboard.breakPressed.exchange(false)) Halt(255);
}

}  // namespace

void PushKey(uint8_t character, uint8_t scanCode) {
  KeyboardState& keyboard = CurrentMachine().keyboard;
  std::lock_guard hold(keyboard.bufferLock);
  if (keyboard.bufferCount == BufferRoom) return;  // the BIOS beeps and loses the key
  keyboard.buffer[(keyboard.bufferStart + keyboard.bufferCount) % BufferRoom] = {character, scanCode};
  ++keyboard.bufferCount;
}

void PressCtrlBreak() { CurrentMachine().keyboard.breakPressed = true; }

// A pending scan code or a pressed break key count as a waiting key, so that a loop that tests
// before it reads goes on to the read that delivers them.
bool KeyWaiting() {
  KeyboardState& keyboard = CurrentMachine().keyboard;
  return keyboard.scanCodePending || keyboard.breakPressed || BufferHoldsKey(keyboard);
}

bool KeyPressed() {
  MachinePoll(PollKind::KeyTest);
  return KeyWaiting();
}

uint8_t ReadKey() {
  KeyboardState& keyboard = CurrentMachine().keyboard;
  if (keyboard.scanCodePending) {
    keyboard.scanCodePending = false;
    return keyboard.pendingScanCode;
  }
  HaltOnBreak(keyboard);
  while (!BufferHoldsKey(keyboard)) {
    MachinePoll(PollKind::KeyRead);
    HaltOnBreak(keyboard);
  }
  BufferedKey key = TakeKey(keyboard);
  if (key.character != 0) return key.character;
  keyboard.scanCodePending = true;
  keyboard.pendingScanCode = key.scanCode;
  return 0;
}

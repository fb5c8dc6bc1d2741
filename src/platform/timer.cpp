// The system timer: the interrupt vector 08h, the delivery of each tick, holding ticks off, and
// the PC speaker that the tick drives (with its log).
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/machine_state.h"

namespace {

// The machine's own handler: it keeps the time of day, as the BIOS handler does.
void CountTimeOfDay(void* machine) {
  static_cast<Machine*>(machine)->timer.timeOfDay.fetch_add(1, std::memory_order_relaxed);
}

// Each line goes out at once, so that a full disk or a closed pipe shows at the change it lost.
void LogSpeaker(TimerState& timer, uint64_t tick, unsigned hertz) {
  std::FILE* log = timer.speakerLog;
  int written = hertz != 0
                    ? std::fprintf(log, "%llu on %u\n", static_cast<unsigned long long>(tick), hertz)
                    : std::fprintf(log, "%llu off\n", static_cast<unsigned long long>(tick));
  if ((written < 0 || std::fflush(log) != 0) && timer.speakerLogError == 0) {
    timer.speakerLogError = errno != 0 ? errno : EIO;
  }
}

void CheckSpeaker(Machine& machine, uint64_t tick) {
  TimerState& timer = machine.timer;
  unsigned hertz = timer.speakerHertz.load();
  if (hertz == timer.loggedHertz) return;
  timer.loggedHertz = hertz;
  if (timer.speakerLog != nullptr) LogSpeaker(timer, tick, hertz);
  if (!machine.options.mute && machine.backend) machine.backend->SpeakerChanged(hertz);
}

// What the tick left on the game's countdown, for the bar of the time left.
void FollowGameClock(TimerState& timer) {
  const TimeLeft time = timer.gameClock != nullptr
                            ? timer.gameTime.Observe(timer.gameClock->load(), timer.gameClockIdle)
                            : TimeLeft{};
  timer.timeLeft.store(PackTimeLeft(time), std::memory_order_relaxed);
}

}  // namespace

InterruptHandler MachineTimerHandler(Machine& machine) { return {CountTimeOfDay, &machine}; }

InterruptHandler GetIntVec(uint8_t vector) {
  if (vector != TimerInterrupt) return {};
  TimerState& timer = CurrentMachine().timer;
  std::lock_guard hold(timer.tickLock);
  return timer.vector;
}

void SetIntVec(uint8_t vector, InterruptHandler handler) {
  if (vector != TimerInterrupt) return;
  TimerState& timer = CurrentMachine().timer;
  // A tick in progress finishes with the handler it started with.
  std::lock_guard hold(timer.tickLock);
  timer.vector = handler;
}

void CallInterruptHandler(InterruptHandler handler) {
  if (handler.code != nullptr) handler.code(handler.data);
}

void DisableInterrupts() {
  TimerState& timer = CurrentMachine().timer;
  timer.tickLock.lock();
  ++timer.holdOffDepth;
}

void EnableInterrupts() {
  TimerState& timer = CurrentMachine().timer;
  if (timer.holdOffDepth == 0) return;  // an sti without its cli changes nothing
  --timer.holdOffDepth;
  timer.tickLock.unlock();
}

bool DeliverTick(Machine& machine) {
  MachineScope scope(machine);  // the handlers' services reach this machine on any thread
  TimerState& timer = machine.timer;
  std::lock_guard hold(timer.tickLock);
  uint64_t tick = timer.delivered.fetch_add(1) + 1;
  CallInterruptHandler(timer.vector);
  CheckSpeaker(machine, tick);
  FollowGameClock(timer);
  return timer.flagRaised.exchange(false) || StopAsked();
}

// A flag raised outside any run has no machine to wake.
void PollFlag::store(bool raised) {
  if (!raised) {
    value_.store(false);
  } else if (!value_.exchange(true)) {
    if (Machine* machine = CurrentMachineIfAny()) machine->timer.flagRaised = true;
  }
}

uint64_t TicksDelivered() { return CurrentMachine().timer.delivered.load(); }
uint64_t TimeOfDayTicks() { return CurrentMachine().timer.timeOfDay.load(); }

void Sound(unsigned hertz) { CurrentMachine().timer.speakerHertz = hertz; }
void NoSound() { CurrentMachine().timer.speakerHertz = 0; }
unsigned SpeakerFrequency(const Machine& machine) { return machine.timer.speakerHertz.load(); }

TimeLeft GameTimeLeft(const Machine& machine) {
  return UnpackTimeLeft(machine.timer.timeLeft.load(std::memory_order_relaxed));
}

int SpeakerLogWriteError(const Machine& machine) { return machine.timer.speakerLogError.load(); }

void GiveTimerBack(Machine& machine) {
  MachineScope scope(machine);
  while (machine.timer.holdOffDepth > 0) EnableInterrupts();
  SetIntVec(TimerInterrupt, MachineTimerHandler(machine));
}

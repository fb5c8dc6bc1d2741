// The system timer: the interrupt vector 08h, the delivery of each tick, holding ticks off, and
// the PC speaker that the tick drives (with its log).
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/machine_state.h"

namespace {

std::atomic<uint64_t> TimeOfDay{0};
std::atomic<uint64_t> Delivered{0};
std::atomic<unsigned> SpeakerHertz{0};
std::atomic<bool> FlagRaised{false};  // a PollFlag went up since the last tick was delivered

// The machine's own handler: it keeps the time of day, as the BIOS handler does.
void CountTimeOfDay(void*) { TimeOfDay.fetch_add(1, std::memory_order_relaxed); }
constexpr InterruptHandler MachineTimerHandler{CountTimeOfDay, nullptr};

// Set and read with the tick lock held.
InterruptHandler TimerVector = MachineTimerHandler;

// Held for the whole of a tick, and by the main line between DisableInterrupts and
// EnableInterrupts: ticks never overlap and never fall into a held-off stretch.
std::recursive_mutex TickLock;
thread_local int HoldOffDepth = 0;

// Only touched with the tick lock held.
unsigned LoggedHertz = 0;
std::FILE* SpeakerLog = nullptr;
// The first write error of the speaker log (0: none), for the main line to report.
std::atomic<int> SpeakerLogError{0};

// Each line goes out at once, so that a full disk or a closed pipe shows at the change it lost.
void LogSpeaker(uint64_t tick, unsigned hertz) {
  int written = hertz != 0
                    ? std::fprintf(SpeakerLog, "%llu on %u\n", static_cast<unsigned long long>(tick), hertz)
                    : std::fprintf(SpeakerLog, "%llu off\n", static_cast<unsigned long long>(tick));
  if ((written < 0 || std::fflush(SpeakerLog) != 0) && SpeakerLogError == 0) {
    SpeakerLogError = errno != 0 ? errno : EIO;
  }
}

void CheckSpeaker(uint64_t tick) {
  unsigned hertz = SpeakerHertz.load();
  if (hertz == LoggedHertz) return;
  LoggedHertz = hertz;
  if (SpeakerLog != nullptr) LogSpeaker(tick, hertz);
  if (!RunningOptions().mute) {
    if (Backend* backend = ActiveBackend()) backend->SpeakerChanged(hertz);
  }
}

}  // namespace

InterruptHandler GetIntVec(uint8_t vector) {
  if (vector != TimerInterrupt) return {};
  std::lock_guard hold(TickLock);
  return TimerVector;
}

void SetIntVec(uint8_t vector, InterruptHandler handler) {
  if (vector != TimerInterrupt) return;
  // A tick in progress finishes with the handler it started with.
  std::lock_guard hold(TickLock);
  TimerVector = handler;
}

void CallInterruptHandler(InterruptHandler handler) {
  if (handler.code != nullptr) handler.code(handler.data);
}

void DisableInterrupts() {
  TickLock.lock();
  ++HoldOffDepth;
}

void EnableInterrupts() {
  if (HoldOffDepth == 0) return;  // an sti without its cli changes nothing
  --HoldOffDepth;
  TickLock.unlock();
}

bool DeliverTick() {
  std::lock_guard hold(TickLock);
  uint64_t tick = Delivered.fetch_add(1) + 1;
  CallInterruptHandler(TimerVector);
  CheckSpeaker(tick);
  return FlagRaised.exchange(false) || StopAsked();
}

void PollFlag::store(bool raised) {
  if (!raised) {
    value_.store(false);
  } else if (!value_.exchange(true)) {
    FlagRaised = true;
  }
}

uint64_t TicksDelivered() { return Delivered.load(); }
uint64_t TimeOfDayTicks() { return TimeOfDay.load(); }

void Sound(unsigned hertz) { SpeakerHertz = hertz; }
void NoSound() { SpeakerHertz = 0; }
unsigned SpeakerFrequency() { return SpeakerHertz.load(); }

void SetSpeakerLog(std::FILE* log) {
  std::lock_guard hold(TickLock);
  SpeakerLog = log;
}

int SpeakerLogWriteError() { return SpeakerLogError.load(); }

void GiveTimerBack() {
  while (HoldOffDepth > 0) EnableInterrupts();
  SetIntVec(TimerInterrupt, MachineTimerHandler);
}

void ResetTimer() {
  GiveTimerBack();
  std::lock_guard hold(TickLock);
  TimeOfDay = 0;
  Delivered = 0;
  SpeakerHertz = 0;
  LoggedHertz = 0;
  SpeakerLogError = 0;
}

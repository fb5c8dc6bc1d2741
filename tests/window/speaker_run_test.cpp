// The speaker and the ticks in window runs: after the sound device has rested through a silence, a
// tone starts in the first buffer after the tick that turned it on; without a sound device the run
// says so in one line and plays on; the speaker log has every change either way; ticks that raise
// nothing leave a waiting main line asleep.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/window/speaker_sound.h"
#include "platform/window/window_backend.h"
#include "support/test_directory.h"

namespace {

constexpr int BufferSamples = 512;  // the buffer the window asks the device for
constexpr int SampleRate = 48000;
constexpr double TickSeconds = 65536.0 / 1193182.0;

PollFlag Done;
int Polls = 0;
uint64_t TicksAtTheEnd = 0;
bool StopAtTen = false;

// Two beeps of four ticks, long after the start and ten ticks apart, then Done, which ends the
// program's wait. Chains to the machine's own handler, its data.
void BeepingHandler(void* machineHandler) {
  const uint64_t tick = TicksDelivered();
  if (tick == 20 || tick == 30) Sound(1000);
  if (tick == 24 || tick == 34) NoSound();
  if (tick == 40) Done = true;
  if (tick == 10 && StopAtTen) std::raise(SIGTERM);
  CallInterruptHandler(*static_cast<InterruptHandler*>(machineHandler));
}

// A window run (no screen) whose main line only waits for keys until Done, counting its polls.
int RunBeep(const TestDirectory& dir, const char* audioDriver) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", audioDriver, 1);
  SDL_setenv("SDL_DISKAUDIOFILE", dir.In("sound.raw").c_str(), 1);
  MachineOptions options;
  options.speakerLogPath = dir.In("speaker.log");
  Done = false;
  Polls = 0;
  return RunMachine(options, [] {
    InterruptHandler machineHandler = GetIntVec(TimerInterrupt);
    SetIntVec(TimerInterrupt, {BeepingHandler, &machineHandler});
    while (!Done) {
      KeyPressed();
      ++Polls;
    }
    SetIntVec(TimerInterrupt, machineHandler);
    TicksAtTheEnd = TicksDelivered();
  }, CreateWindowBackend);
}

std::vector<int16_t> ReadSamples(const std::string& bytes) {
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The stretches of tone in the samples: where each starts and how long it is.
struct Tone {
  size_t start, length;
};
std::vector<Tone> Tones(const std::vector<int16_t>& samples) {
  std::vector<Tone> tones;
  for (size_t i = 0; i < samples.size();) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < samples.size() && samples[end] != 0) ++end;
    tones.push_back({i, end - i});
    i = end;
  }
  return tones;
}

TEST(SpeakerRun, ToneAfterARestStartsInTheFirstBufferAfterItsTick) {
  const TestDirectory dir("window");
  ASSERT_EQ(RunBeep(dir, "disk"), 0);
  EXPECT_EQ(dir.Read("speaker.log"), "20 on 1000\n24 off\n30 on 1000\n34 off\n");

  const std::vector<int16_t> samples = ReadSamples(dir.Read("sound.raw"));
  const std::vector<Tone> tones = Tones(samples);
  ASSERT_EQ(tones.size(), 2u);
  // Each silence is the few buffers before the device rests (at the start SDL may add one of its
  // own); the tick that ends the rest wakes the device into the very next buffer.
  constexpr size_t Rest = SpeakerSound::SilentBuffersBeforeRest * BufferSamples;
  EXPECT_GE(tones[0].start, Rest);
  EXPECT_LE(tones[0].start, Rest + BufferSamples);
  EXPECT_EQ(tones[1].start - (tones[0].start + tones[0].length), Rest)
      << "the start of the second beep was lost";
  for (const Tone& tone : tones) {
    // Four ticks of tone as the device is fed in real time, give or take a tick under load.
    const double ticks = static_cast<double>(tone.length) / SampleRate / TickSeconds;
    EXPECT_GT(ticks, 3.0);
    EXPECT_LT(ticks, 6.0);
  }
}

TEST(SpeakerRun, WithoutASoundDeviceOneLineAndTheLogComplete) {
  const TestDirectory dir("window");
  testing::internal::CaptureStderr();
  const int code = RunBeep(dir, "nonexistent");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dir.Read("speaker.log"), "20 on 1000\n24 off\n30 on 1000\n34 off\n");
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_NE(said.find("plays silently"), std::string::npos) << said;
}

// Forty ticks pass while the main line waits; only the one that raises Done wakes it, unless the
// host asks the run to stop: that wakes it at the next tick.
TEST(SpeakerRun, TicksThatRaiseNothingLeaveTheWaitAsleep) {
  const TestDirectory dir("window");
  ASSERT_EQ(RunBeep(dir, "dummy"), 0);
  EXPECT_LE(Polls, 2);
  EXPECT_GE(TicksAtTheEnd, 40u);

  InstallStopSignals();
  StopAtTen = true;
  EXPECT_EQ(RunBeep(dir, "dummy"), 143);
  StopAtTen = false;
  EXPECT_EQ(dir.Read("speaker.log"), "") << "the run ended at tick 11, before the beep";
  EXPECT_LE(Polls, 1);
  std::signal(SIGTERM, SIG_DFL);
}

}  // namespace

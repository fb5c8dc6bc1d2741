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
InterruptHandler MachineHandler = nullptr;
int Polls = 0;
bool StopAtTen = false;

// A beep of four ticks long after the start, then Done, which ends the program's wait.
void BeepingHandler() {
  const uint64_t tick = TicksDelivered();
  if (tick == 20) Sound(1000);
  if (tick == 24) NoSound();
  if (tick == 30) Done = true;
  if (tick == 10 && StopAtTen) std::raise(SIGTERM);
  CallInterruptHandler(MachineHandler);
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
    MachineHandler = GetIntVec(TimerInterrupt);
    SetIntVec(TimerInterrupt, BeepingHandler);
    while (!Done) {
      KeyPressed();
      ++Polls;
    }
    SetIntVec(TimerInterrupt, MachineHandler);
  }, CreateWindowBackend);
}

std::vector<int16_t> ReadSamples(const std::string& bytes) {
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

TEST(SpeakerRun, ToneAfterARestStartsInTheFirstBufferAfterItsTick) {
  const TestDirectory dir("window");
  ASSERT_EQ(RunBeep(dir, "disk"), 0);
  EXPECT_EQ(dir.Read("speaker.log"), "20 on 1000\n24 off\n");

  const std::vector<int16_t> samples = ReadSamples(dir.Read("sound.raw"));
  size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  ASSERT_LT(first, samples.size()) << "no tone";
  // The device rested after its few silent buffers; the tick woke it into the next one.
  constexpr size_t Rest = SpeakerSound::SilentBuffersBeforeRest * BufferSamples;
  EXPECT_GE(first, Rest);
  EXPECT_LT(first, Rest + BufferSamples) << "the start of the beep was lost";
  EXPECT_EQ(samples[first], SquareWave::Amplitude) << "a period starts with the tone";
  size_t last = samples.size();
  while (last > first && samples[last - 1] == 0) --last;
  // Four ticks of tone as the device is fed in real time, give or take a tick under load.
  const double toneTicks = static_cast<double>(last - first) / SampleRate / TickSeconds;
  EXPECT_GT(toneTicks, 3.0);
  EXPECT_LT(toneTicks, 6.0);
  // After the beep the silent buffers and the rest, and one more as the device closes.
  EXPECT_GE(samples.size() - last, Rest);
  EXPECT_LE(samples.size() - last, Rest + BufferSamples);
}

TEST(SpeakerRun, WithoutASoundDeviceOneLineAndTheLogComplete) {
  const TestDirectory dir("window");
  testing::internal::CaptureStderr();
  const int code = RunBeep(dir, "nonexistent");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dir.Read("speaker.log"), "20 on 1000\n24 off\n");
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_NE(said.find("plays silently"), std::string::npos) << said;
}

// Thirty ticks pass while the main line waits; only the one that raises Done wakes it, unless the
// host asks the run to stop: that wakes it at the next tick.
TEST(SpeakerRun, TicksThatRaiseNothingLeaveTheWaitAsleep) {
  const TestDirectory dir("window");
  ASSERT_EQ(RunBeep(dir, "dummy"), 0);
  EXPECT_LE(Polls, 2);
  EXPECT_GE(TicksDelivered(), 30u);

  InstallStopSignals();
  StopAtTen = true;
  EXPECT_EQ(RunBeep(dir, "dummy"), 143);
  StopAtTen = false;
  EXPECT_EQ(dir.Read("speaker.log"), "") << "the run ended at tick 11, before the beep";
  EXPECT_LE(Polls, 1);
  std::signal(SIGTERM, SIG_DFL);
}

}  // namespace

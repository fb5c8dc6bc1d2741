// The PC speaker's tone through the host's sound device.
#pragma once
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

struct Machine;

// A square wave at the speaker's frequency; its phase runs on across changes of the tone so
// that a change never clicks in the middle of a period.
class SquareWave {
 public:
  static constexpr int16_t Amplitude = 6000;  // about a fifth of full scale: a speaker, not a siren
  explicit SquareWave(int sampleRate) : sampleRate_(sampleRate) {}
  // Fills count samples with the tone of hertz (0: silence).
  void Fill(int16_t* samples, int count, unsigned hertz);

 private:
  int sampleRate_;
  uint64_t phase_ = 0;  // in 1 / sampleRate of a period, 0 .. sampleRate - 1
};

// The sound device, open while the machine runs. A missing or failing device leaves the game
// silent, nothing more. While the speaker is silent the device is fed a few buffers of silence
// and then rests: its thread sleeps until the next tone, which starts in the first buffer after
// the tick that turned it on.
class SpeakerSound {
 public:
  static constexpr int SilentBuffersBeforeRest = 4;

  // The sound of that machine's speaker.
  explicit SpeakerSound(const Machine& machine) : machine_(machine) {}
  SpeakerSound(const SpeakerSound&) = delete;
  SpeakerSound& operator=(const SpeakerSound&) = delete;
  ~SpeakerSound() { Close(); }
  bool Open();
  void Close();
  bool IsOpen() const { return device_ != 0; }
  // The speaker's tone changed (from inside the tick): a resting device wakes for a tone.
  void ToneChanged(unsigned hertz);

  bool Resting() const { return resting_.load(); }
  uint64_t SamplesMade() const { return samplesMade_.load(); }  // handed to the device so far
  int BufferSamples() const { return bufferSamples_; }

 private:
  static void Callback(void* self, Uint8* stream, int length);
  void RestWhileSilent();

  const Machine& machine_;
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SquareWave> wave_;
  int bufferSamples_ = 0;
  int silentBuffers_ = 0;  // in a row, on the device's thread
  std::mutex mutex_;
  std::condition_variable wake_;
  bool closing_ = false;
  std::atomic<bool> resting_{false};
  std::atomic<uint64_t> samplesMade_{0};
};

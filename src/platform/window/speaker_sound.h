// The PC speaker's tone through the host's sound device.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>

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
// silent, nothing more.
class SpeakerSound {
 public:
  SpeakerSound() = default;
  SpeakerSound(const SpeakerSound&) = delete;
  SpeakerSound& operator=(const SpeakerSound&) = delete;
  ~SpeakerSound() { Close(); }
  bool Open();
  void Close();
  bool IsOpen() const { return device_ != 0; }

 private:
  static void Callback(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SquareWave> wave_;
};

// The speaker as a square wave, read from the machine's tone in the sound device's callback.
#include "platform/window/speaker_sound.h"

#include "platform/backend.h"

namespace {
constexpr int WantedSampleRate = 48000;
constexpr int WantedBufferSamples = 512;  // about 11 ms: a beep starts and ends with its tick
}  // namespace

void SquareWave::Fill(int16_t* samples, int count, unsigned hertz) {
  if (hertz == 0 || sampleRate_ <= 0) {
    for (int i = 0; i < count; ++i) samples[i] = 0;
    return;
  }
  const uint64_t rate = static_cast<uint64_t>(sampleRate_);
  for (int i = 0; i < count; ++i) {
    samples[i] = phase_ * 2 < rate ? Amplitude : static_cast<int16_t>(-Amplitude);
    phase_ = (phase_ + hertz) % rate;
  }
}

bool SpeakerSound::Open() {
  if (device_ != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = WantedSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = WantedBufferSamples;
  wanted.callback = &SpeakerSound::Callback;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  wave_ = std::make_unique<SquareWave>(got.freq);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SpeakerSound::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  wave_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SpeakerSound::Callback(void* self, Uint8* stream, int length) {
  auto* sound = static_cast<SpeakerSound*>(self);
  sound->wave_->Fill(reinterpret_cast<int16_t*>(stream), length / 2, SpeakerFrequency());
}

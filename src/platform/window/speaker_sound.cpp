// The speaker as a square wave, read from the machine's tone in the sound device's callback.
#include "platform/window/speaker_sound.h"

#include <dlfcn.h>

#include "platform/backend.h"

namespace {
constexpr int WantedSampleRate = 48000;
constexpr int WantedBufferSamples = 512;  // about 11 ms: a beep starts and ends with its tick

extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA writes its search for one to standard error, line after line; the
// game says itself, once, that it plays silently. The library SDL loads is the one set here: it
// stays loaded (never closed), and opening it again only finds it.
void QuietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&IgnoreAlsaMessage);
}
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
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = WantedSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = WantedBufferSamples;
  wanted.callback = &SpeakerSound::Callback;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  closing_ = false;
  silentBuffers_ = 0;
  samplesMade_ = 0;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  wave_ = std::make_unique<SquareWave>(got.freq);
  bufferSamples_ = got.samples;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SpeakerSound::Close() {
  if (device_ == 0) return;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();  // a resting callback must return before SDL stops the device's thread
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  wave_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SpeakerSound::ToneChanged(unsigned hertz) {
  if (hertz == 0 || !resting_.load()) return;
  std::lock_guard lock(mutex_);
  wake_.notify_all();
}

// SDL keeps a paused device's thread filling silence a hundred times a second; resting in the
// callback stops it altogether, and the tone that ends the rest goes into this very buffer.
void SpeakerSound::RestWhileSilent() {
  std::unique_lock lock(mutex_);
  resting_ = true;
  wake_.wait(lock, [this] { return closing_ || SpeakerFrequency(machine_) != 0; });
  resting_ = false;
}

void SpeakerSound::Callback(void* self, Uint8* stream, int length) {
  auto* sound = static_cast<SpeakerSound*>(self);
  if (SpeakerFrequency(sound->machine_) == 0 && sound->silentBuffers_ >= SilentBuffersBeforeRest)
    sound->RestWhileSilent();
  const unsigned hertz = SpeakerFrequency(sound->machine_);
  sound->silentBuffers_ = hertz == 0 ? sound->silentBuffers_ + 1 : 0;
  sound->wave_->Fill(reinterpret_cast<int16_t*>(stream), length / 2, hertz);
  sound->samplesMade_ += static_cast<uint64_t>(length / 2);
}

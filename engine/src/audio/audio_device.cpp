#include "audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "mix_core.h"

namespace engine {
namespace {

// Overlapping sounds can sum past full scale. Below 0.8 the mix passes
// unchanged; above it the peaks bend smoothly towards 1 instead of clipping.
float SoftLimit(float x) {
  constexpr float knee = 0.8f;
  const float a = std::fabs(x);
  if (a <= knee) return x;
  const float bent = knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee));
  return x < 0 ? -bent : bent;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(int preferredRate) {
  std::unique_ptr<AudioDevice> device(new AudioDevice());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("audio: no audio subsystem (", SDL_GetError(), "), playing silently");
    return nullptr;
  }
  device->ownsSubsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = preferredRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have{};
  device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                    SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device->id_ == 0) {
    Log::Warning("audio: no output device (", SDL_GetError(), "), playing silently");
    return nullptr;  // the destructor quits the subsystem
  }
  device->rate_ = have.freq;
  device->channels_ = std::max<int>(1, have.channels);
  device->mono_.resize(static_cast<size_t>(std::max<int>(have.samples, 256)) * 4);
  Log::Info("audio: ", device->rate_, " Hz, ", device->channels_, " channel(s)");
  return device;
}

AudioDevice::~AudioDevice() {
  if (id_ != 0) SDL_CloseAudioDevice(id_);  // waits for a running callback
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Start(MixCore* core) {
  SDL_LockAudioDevice(id_);
  core_ = core;
  SDL_UnlockAudioDevice(id_);
  SDL_PauseAudioDevice(id_, 0);
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* d = static_cast<AudioDevice*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(sizeof(float)) / d->channels_;
  if (!d->core_) {
    std::fill(out, out + frames * d->channels_, 0.0f);
    return;
  }
  int done = 0;
  while (done < frames) {
    const int n = std::min<int>(frames - done, static_cast<int>(d->mono_.size()));
    d->core_->Render(d->mono_.data(), n);
    for (int i = 0; i < n; ++i) {
      const float x = SoftLimit(d->mono_[static_cast<size_t>(i)]);
      for (int c = 0; c < d->channels_; ++c) out[(done + i) * d->channels_ + c] = x;
    }
    done += n;
  }
}

}  // namespace engine

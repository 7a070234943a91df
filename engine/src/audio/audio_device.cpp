#include "audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log.h"
#include "mix_core.h"

namespace engine {
namespace {

// libasound's error printer, declared here so that the build needs neither
// its headers nor its library.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

// ALSA's own complaints (a machine without a sound card gets a dozen lines
// for one failed open) become informational lines: shown with --verbose.
void AlsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  Log::Info("audio: ALSA ", file ? file : "?", ":", line, " (", function ? function : "?", ") ", text,
            err ? std::string(": ") + std::strerror(err < 0 ? -err : err) : std::string());
}

// Only once SDL's ALSA driver has loaded libasound: the library is not
// loaded for this alone, and the extra reference is kept for the process,
// so the handler never outlives the code that calls it.
void QuietAlsa() {
  static void* library = nullptr;
  if (library) return;
  library = SDL_LoadObject("libasound.so.2");
  if (!library) return;
  if (auto set = reinterpret_cast<AlsaSetErrorHandler>(SDL_LoadFunction(library, "snd_lib_error_set_handler")))
    set(&AlsaMessage);
}

// The drivers tried when the player names none (SDL_AUDIODRIVER), in SDL's
// own order: the two sound servers and ALSA, which between them serve every
// Linux desktop that has sound, and which fail without a word (ALSA once
// quietened). Others, whose client libraries print to the terminal when
// they find nothing (sndio, JACK), and the file and silent drivers, are
// used only when named.
std::vector<std::string> DriversToTry() {
  const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
  if (chosen && *chosen) return {std::string()};  // SDL reads the player's choice itself
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    if (name == "pulseaudio" || name == "pipewire" || name == "alsa") drivers.push_back(name);
  }
  return drivers;
}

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
  SDL_AudioSpec want{};
  want.freq = preferredRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::Callback;
  want.userdata = device.get();
  // Each driver is tried without a word; what failed is told only with
  // --verbose, and the one warning says that the game plays silently.
  for (const std::string& driver : DriversToTry()) {
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Info("audio: driver ", driver.empty() ? "(chosen)" : driver, " unavailable: ", SDL_GetError());
      continue;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    if (current && std::strcmp(current, "alsa") == 0) QuietAlsa();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
      Log::Info("audio: no output device with ", current ? current : "?", ": ", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      continue;
    }
    device->ownsSubsystem_ = true;
    device->id_ = id;
    device->rate_ = have.freq;
    device->channels_ = std::max<int>(1, have.channels);
    device->mono_.resize(static_cast<size_t>(std::max<int>(have.samples, 256)) * 4);
    Log::Info("audio: ", current ? current : "?", ", ", device->rate_, " Hz, ", device->channels_, " channel(s)");
    return device;
  }
  Log::Warning("audio: no sound output found, playing silently");
  return nullptr;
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

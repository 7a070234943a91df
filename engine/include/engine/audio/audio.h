#pragma once
// The audio service: the mixer, the playing voices and the output.
//
// Output is our own mix on an SDL audio device opened with a callback (the
// callback runs on SDL's thread and holds the voice lock only to copy the
// voices in and their positions out). Headless, or when no device opens, a
// silent backend renders the same mix each frame for the real time that
// passed and throws it away, so play positions advance and clips end.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/subsystem.h"

namespace engine {

class AudioSource;
class AudioDevice;
class MixCore;

struct VoiceParams {
  float gain = 1.0f;  // linear, before the group gain
  float pitch = 1.0f;
  int group = AudioMixer::kMaster;
  bool loop = false;
  bool operator==(const VoiceParams&) const = default;
};

class Audio : public Subsystem {
 public:
  static constexpr int kSilentRate = 48000;

  Audio();
  ~Audio() override;

  static Audio& Get();

  AudioMixer& mixer() { return mixer_; }
  bool hasDevice() const { return device_ != nullptr; }
  int sampleRate() const;

  // Voices (used by AudioSource). Ids are never reused; 0 is no voice.
  uint64_t StartVoice(AudioClipPtr clip, const VoiceParams& params);
  void StopVoice(uint64_t id);
  void UpdateVoice(uint64_t id, const VoiceParams& params);
  bool IsVoicePlaying(uint64_t id) const;
  double VoicePosition(uint64_t id) const;  // in clip samples
  size_t VoiceCount() const;

  // Renders the next `frames` mono samples of the mix (the silent backend
  // calls this every frame; tests call it to listen to the mix).
  void Render(float* out, int frames);

  void OnLateUpdate(float) override;

  // Limits pitch to the range the resampler accepts; NaN becomes 1.
  static float SanitizePitch(float pitch);

 private:
  friend class AudioSource;
  friend class AudioMixer;
  void GainsChanged();
  void SyncSources();
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);

  AudioMixer mixer_;
  std::unique_ptr<MixCore> core_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioSource*> sources_;
  double silentCarry_ = 0;
};

}  // namespace engine

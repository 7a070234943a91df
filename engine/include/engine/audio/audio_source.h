#pragma once
// A component that plays clips into a mixer group.
//
//   auto* s = obj->AddComponent<AudioSource>();
//   s->clip = clip; s->pitch = 1.2f; s->Play();
//
// Play starts the clip from its beginning (a clip already playing restarts);
// PlayOneShot layers a clip over whatever plays, at volume x volumeScale.
// Volume, pitch, mute and the output group may change while playing; they
// apply from the next frame. Pitch resamples (2 is an octave up and twice as
// fast) and is kept within [0.05, 4]. A source whose object is deactivated,
// or which is disabled or destroyed, stops. With playOnAwake, the clip plays
// whenever the source becomes enabled. isPlaying turns false when a clip
// that does not loop has played to its end, with or without a sound device.
#include <cstdint>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/component.h"

namespace engine {

struct AudioMixerGroup;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  AudioClipPtr clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  const AudioMixerGroup* outputAudioMixerGroup = nullptr;  // null: Master

  void Play();
  void Stop();
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
  // The clip started by Play is still sounding (one-shots are not counted).
  bool isPlaying() const;
  // Seconds into the clip started by Play (0 when it is not playing).
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;
  uint64_t voice_ = 0;
  std::vector<uint64_t> oneShots_;
  // What the mixer was last told for voice_ (syncedVoice_ 0: nothing yet).
  uint64_t syncedVoice_ = 0;
  VoiceParams synced_;
};

}  // namespace engine

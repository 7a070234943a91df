/*
 * Plays one main clip and overlapping one-shots by keeping the voice ids that Audio returns. Play
 * replaces the main voice while PlayOneShot adds another, and both register the source so that
 * Audio passes later changes of its settings on each frame. Disabling stops all its voices and
 * unregisters it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/engine.h"

namespace engine {
namespace {

// Null without an engine or an audio service, so callers must check; Play and PlayOneShot use
// Audio::Get instead.
Audio* CurrentAudio() {
  Engine* e = Engine::Current();
  return e ? e->FindService<Audio>() : nullptr;
}

VoiceParams ParamsOf(const AudioSource& s, float volumeScale, bool loop) {
  VoiceParams p;
  p.gain = s.mute ? 0.0f : std::max(0.0f, s.volume * volumeScale);
  // The max above already turns NaN into 0; this catches an infinite volume.
  if (!std::isfinite(p.gain)) p.gain = 0.0f;
  p.pitch = Audio::SanitizePitch(s.pitch);
  p.group = s.outputAudioMixerGroup ? s.outputAudioMixerGroup->index : AudioMixer::kMaster;
  p.loop = loop;
  return p;
}

}  // namespace

// A copy (a template instantiated) starts silent: voices belong to the original.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      outputAudioMixerGroup(o.outputAudioMixerGroup) {}

AudioSource::~AudioSource() {
  if (Audio* audio = CurrentAudio()) {
    // Audio keeps plain pointers, so the source must leave its list before it is gone.
    audio->Unregister(this);
    audio->StopVoice(voice_);
    for (uint64_t id : oneShots_) audio->StopVoice(id);
  }
}

void AudioSource::Play() {
  Audio& audio = Audio::Get();
  // Stopped before the id is overwritten, or the old voice would play on with nothing left to stop
  // it.
  audio.StopVoice(voice_);
  voice_ = clip ? audio.StartVoice(clip, ParamsOf(*this, 1.0f, loop)) : 0;
  audio.Register(this);
}

void AudioSource::Stop() {
  Audio* audio = CurrentAudio();
  if (!audio) return;
  audio->StopVoice(voice_);
  voice_ = 0;
  for (uint64_t id : oneShots_) audio->StopVoice(id);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!oneShot) return;
  Audio& audio = Audio::Get();
  if (uint64_t id = audio.StartVoice(std::move(oneShot), ParamsOf(*this, volumeScale, false))) oneShots_.push_back(id);
  audio.Register(this);
}

bool AudioSource::isPlaying() const {
  Audio* audio = CurrentAudio();
  return audio && audio->IsVoicePlaying(voice_);
}

float AudioSource::time() const {
  Audio* audio = CurrentAudio();
  if (!audio || !clip || clip->frequency() <= 0 || !audio->IsVoicePlaying(voice_)) return 0.0f;
  // The position counts clip samples, so 22050 at 44100 Hz is 0.5 s, whatever the pitch.
  return static_cast<float>(audio->VoicePosition(voice_) / clip->frequency());
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (Audio* audio = CurrentAudio()) audio->Unregister(this);
}

}  // namespace engine

/*
 * Plays clicks through an audio source of its own, created in Awake, so changing clip and pitch
 * does not disturb other sources. The button found in Awake is kept, so Start and OnDestroy work
 * on the same one.
 */
#include "game/ui/sound_on_click.h"

#include "engine/audio/audio_mixer.h"
#include "engine/game_object.h"
#include "engine/random.h"

void SoundOnClick::Awake() {
  button_ = GetComponent<engine::Button>();
  auto* own = gameObject()->AddComponent<engine::AudioSource>();
  own->playOnAwake = false;
  // An interface sound: the effects switch silences it.
  own->outputAudioMixerGroup = engine::AudioMixer::Main().FindGroup("SFX");
  source_ = own;
}

void SoundOnClick::Start() {
  if (engine::Button* b = button_.Get()) b->onClick.Add(this, [this] { OnClick(); });
}

void SoundOnClick::OnDestroy() {
  if (engine::Button* b = button_.Get()) b->onClick.Remove(this);
}

void SoundOnClick::OnClick() {
  engine::AudioSource* own = source_.Get();
  if (!own) return;
  own->clip = clip;
  // A factor of 0.2 gives pitches from 0.8 to 1.2, drawn anew for each click.
  if (RandomPitch) own->pitch = engine::Random::Range(1.0f - PitchRandomFactor, 1.0f + PitchRandomFactor);
  own->Play();
}

#pragma once
// Gives one button its own click sound, optionally at a random pitch around 1.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/button.h"

class SoundOnClick : public engine::Component {
 public:
  engine::AudioClipPtr clip;
  bool RandomPitch = false;
  float PitchRandomFactor = 0.2f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnClick();

  engine::AudioSource* source() const { return source_.Get(); }

 private:
  engine::Ref<engine::Button> button_;
  engine::Ref<engine::AudioSource> source_;
};

#pragma once
// The one place that plays the interface sounds. Dialog and button sounds
// play on the manager's own source (created with the manager, routed to the
// group of the LevelUp source); level-up, coins, unlock, build and horn have
// dedicated sources set by the scene. When the scene starts, the manager sets
// the mixer's music and effects volumes and the haptics switch from the saved
// settings.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "game/feedback/ui_sound.h"

class UI_SoundManager : public engine::Component {
 public:
  static inline engine::Instance<UI_SoundManager> instance;

  engine::AudioMixer* mixer = nullptr;  // null: the engine's mixer
  engine::AudioClipPtr DialogPopUp, DialogClose, ButtonClick;
  engine::Ref<engine::AudioSource> LevelUp, Coins, Unlock, Build, Horn;
  std::vector<engine::AudioClipPtr> HornSounds;

  UI_SoundManager() = default;
  UI_SoundManager(const UI_SoundManager&) = delete;

  void Awake() override;
  void Start() override;

  void PlaySound(UISound sound);
  // Plays through the registered manager; nothing when there is none.
  static void Play(UISound sound);

  // Sets "VolMusic", "VolSFX" and the haptics switch from the saved settings
  // (nothing when no game state is loaded).
  static void ApplySavedSettings(engine::AudioMixer& mixer);

  engine::AudioSource* ownSource() const { return source_.Get(); }
  engine::AudioMixer& Mixer() const;

 private:
  engine::Ref<engine::AudioSource> source_;
};

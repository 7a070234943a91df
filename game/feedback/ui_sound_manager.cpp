/*
 * Sets up the single sound manager, applies the saved volumes and haptics switch, and plays a
 * sound by picking a source for it. Awake registers the instance and creates its own source, which
 * Start and PlaySound then rely on. Static calls go through the registered instance to PlaySound,
 * where short interface sounds share the own source and the others use the scene's sources.
 */
#include "game/feedback/ui_sound_manager.h"

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/services/haptics.h"
#include "game/persistence/persist_data.h"

void UI_SoundManager::Awake() {
  // The first manager stays. A duplicate returns before it creates a source, so its source_
  // remains unset.
  if (instance && instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  auto* own = gameObject()->AddComponent<engine::AudioSource>();
  own->playOnAwake = false;
  const engine::AudioSource* levelUp = LevelUp.Get();
  // Without a LevelUp source the group is looked up by name in the mixer.
  own->outputAudioMixerGroup = levelUp ? levelUp->outputAudioMixerGroup : Mixer().FindGroup("SFX");
  source_ = own;
}

engine::AudioMixer& UI_SoundManager::Mixer() const { return mixer ? *mixer : engine::AudioMixer::Main(); }

void UI_SoundManager::ApplySavedSettings(engine::AudioMixer& target) {
  PersistData* persist = PersistData::instance.Get();
  // Without a loaded state the mixer and haptics keep their present settings.
  if (!persist || !persist->GameData || !persist->GameData->GameSettings) return;
  const GameSettingModel& s = *persist->GameData->GameSettings;
  target.SetFloat("VolMusic", s.Music ? 0.0f : engine::AudioMixer::kSilentDb);
  target.SetFloat("VolSFX", s.SoundFx ? 0.0f : engine::AudioMixer::kSilentDb);
  engine::Haptics::Get().SetEnabled(s.HapticFeedBack);
}

void UI_SoundManager::Start() {
  // A duplicate awaiting destruction must not apply settings, as its mixer may be a different one.
  if (instance.Get() != this) return;
  ApplySavedSettings(Mixer());
}

void UI_SoundManager::PlaySound(UISound sound) {
  engine::AudioSource* own = source_.Get();
  // A button click leaves a random pitch on the shared source, so it is put back to 1 before each
  // sound; otherwise the next dialog sound would be detuned.
  if (own) own->pitch = 1.0f;
  engine::AudioSource* chosen = nullptr;
  switch (sound) {
    case UISound::DialogPopUp:
    case UISound::DialogClose:
    case UISound::ButtonClick:
      // Only these three sounds need the own source; the dedicated ones play without it.
      if (!own) return;
      own->clip = sound == UISound::DialogPopUp   ? DialogPopUp
                  : sound == UISound::DialogClose ? DialogClose
                                                  : ButtonClick;
      if (sound == UISound::ButtonClick) own->pitch = engine::Random::Range(0.3f, 0.55f);
      chosen = own;
      break;
    case UISound::LevelUp:
      chosen = LevelUp.Get();
      break;
    case UISound::Coins:
      chosen = Coins.Get();
      break;
    case UISound::Unlock:
      chosen = Unlock.Get();
      break;
    case UISound::Build:
      chosen = Build.Get();
      break;
    case UISound::Horn:
      chosen = Horn.Get();
      // With no horn clips listed the source plays the clip and pitch it already has. The test
      // also keeps the random index from being drawn from an empty range.
      if (chosen && !HornSounds.empty()) {
        chosen->clip = HornSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(HornSounds.size())))];
        chosen->pitch = engine::Random::Range(0.7f, 1.2f);
      }
      break;
    default:
      return;  // not a sound of the table: nothing plays
  }
  if (chosen) chosen->Play();
}

void UI_SoundManager::Play(UISound sound) {
  if (UI_SoundManager* m = instance.Get()) m->PlaySound(sound);
}

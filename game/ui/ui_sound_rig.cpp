/*
 * Builds three scene objects: a sound manager with its own audio sources, a looping music player
 * and a vibration manager. The clips come from one shared set, so building again reuses the same
 * samples. The music and vibration builders look for an existing instance first, while the manager
 * builder makes its object and checks afterwards whether it survived.
 */
#include "game/ui/ui_sound_rig.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "game/feedback/ui_sound_manager.h"
#include "game/feedback/vibration_manager.h"
#include "game/ui/game_music.h"
#include "game/ui/ui_sound_clips.h"

namespace {

engine::AudioSource* Dedicated(engine::GameObject* parent, const char* name, engine::AudioClipPtr clip) {
  auto* o = engine::GameObject::Create(name, &parent->transform());
  auto* s = o->AddComponent<engine::AudioSource>();
  s->clip = std::move(clip);
  // Keeps the source silent when CreateManager activates the finished object.
  s->playOnAwake = false;
  s->outputAudioMixerGroup = engine::AudioMixer::Main().FindGroup("SFX");
  return s;
}

}  // namespace

UI_SoundManager* UiSoundRig::CreateManager(engine::Transform* parent) {
  const UiSoundClips& clips = UiSoundClips::Get();
  // Built inactive so that the manager wakes up with its sources in place
  // (its own source takes the group of the LevelUp source).
  auto* o = engine::GameObject::Create("UI_SoundManager", parent);
  o->SetActive(false);
  auto* m = o->AddComponent<UI_SoundManager>();
  m->DialogPopUp = clips.DialogPopUp;
  m->DialogClose = clips.DialogClose;
  m->ButtonClick = clips.ButtonClick;
  m->LevelUp = Dedicated(o, "LevelUp", clips.LevelUp);
  m->Coins = Dedicated(o, "Coins", clips.Coins);
  m->Unlock = Dedicated(o, "Unlock", clips.Unlock);
  m->Build = Dedicated(o, "Build", clips.Build);
  // The source starts on the first horn, so HornSounds must not be empty: front() on an empty
  // vector is undefined.
  m->Horn = Dedicated(o, "Horn", clips.HornSounds.front());
  m->HornSounds = clips.HornSounds;
  o->SetActive(true);
  // Activation may leave the new object destroyed; the registered instance is then handed out, not
  // m.
  return m->gameObject()->IsDestroyed() ? UI_SoundManager::instance.Get() : m;
}

GameMusic* UiSoundRig::CreateMusic() {
  if (GameMusic* playing = GameMusic::instance.Get()) return playing;
  auto* o = engine::GameObject::Create("GameMusic");
  auto* music = o->AddComponent<GameMusic>();
  auto* s = o->AddComponent<engine::AudioSource>();
  s->outputAudioMixerGroup = engine::AudioMixer::Main().FindGroup("Music");
  s->clip = UiSoundClips::Get().Music;
  s->loop = true;
  s->volume = kMusicVolume;
  // Group, clip, loop and volume are set before this, so playback starts with them.
  s->Play();
  return music;
}

VibrationManager* UiSoundRig::CreateVibration() {
  if (VibrationManager* existing = VibrationManager::instance.Get()) return existing;
  return engine::GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
}

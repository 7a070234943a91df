#pragma once
// Builds the sound objects of a scene from the game's synthesized clips:
//   UiSoundRig::CreateManager();  // "UI_SoundManager" with its five dedicated sources
//   UiSoundRig::CreateMusic();    // "GameMusic", kept across scene loads
//   UiSoundRig::CreateVibration(); // "VibrationManager", kept across scene loads
// Interface sounds go to the "SFX" group, the music to "Music".
#include "engine/transform.h"

class UI_SoundManager;
class GameMusic;
class VibrationManager;

class UiSoundRig {
 public:
  static UI_SoundManager* CreateManager(engine::Transform* parent = nullptr);
  // The existing music when it already plays (the new object is dropped).
  static GameMusic* CreateMusic();
  // The existing facade when there is one.
  static VibrationManager* CreateVibration();
  static constexpr float kMusicVolume = 0.45f;
};

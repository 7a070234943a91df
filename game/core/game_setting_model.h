#pragma once

// Sound, music, notification and haptics switches.
struct GameSettingModel {
  bool Music = false;
  bool SoundFx = false;
  bool Notifications = false;
  bool HapticFeedBack = false;
};

#pragma once
// The game's sounds, synthesized from the engine's primitives the first time
// they are asked for and shared from then on. Every recipe is fixed, so the
// samples are the same on every run.
#include <vector>

#include "engine/audio/audio_clip.h"

struct UiSoundClips {
  static constexpr int kRate = 48000;

  engine::AudioClipPtr DialogPopUp;              // a soft rising pop
  engine::AudioClipPtr DialogClose;              // the same pop falling
  engine::AudioClipPtr ButtonClick;              // a bright tick, voiced high: it plays at pitch 0.3 to 0.55
  engine::AudioClipPtr LevelUp;                  // a short brass fanfare
  engine::AudioClipPtr Coins;                    // a handful of coins
  engine::AudioClipPtr Unlock;                   // a rising bell chime
  engine::AudioClipPtr Build;                    // three hammer blows
  std::vector<engine::AudioClipPtr> HornSounds;  // bus horns: short, double, low, two-tone
  engine::AudioClipPtr Music;                    // a cheerful eight-bar loop

  static const UiSoundClips& Get();
  static UiSoundClips Make();
};

#pragma once
// The mixer: a tree of groups under "Master" ("Music" and "SFX" below it)
// and one exposed volume parameter per group, in decibels ("VolMaster",
// "VolMusic", "VolSFX"). 0 dB is unity gain, -80 dB (and below) is silence,
// at most +20 dB. A group's gain is its own times its parents'.
#include <array>
#include <string>
#include <string_view>

namespace engine {

class Audio;

struct AudioMixerGroup {
  std::string name;
  std::string volumeParameter;
  int index = 0;
  int parent = -1;  // index of the parent group; -1 for Master
};

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;
  enum GroupIndex { kMaster = 0, kMusic = 1, kSfx = 2, kGroupCount = 3 };

  AudioMixer();

  // The mixer of the current engine's audio service.
  static AudioMixer& Main();

  // False (with a warning) for an unknown name or a non-finite value; the
  // value is clamped to [-80, +20] dB.
  bool SetFloat(std::string_view name, float decibels);
  // False for an unknown name (value left untouched).
  bool GetFloat(std::string_view name, float& decibels) const;
  // Null when no group has that name.
  const AudioMixerGroup* FindGroup(std::string_view name) const;
  const AudioMixerGroup& group(int index) const { return groups_[index]; }
  const AudioMixerGroup& master() const { return groups_[kMaster]; }
  // The linear gain of a group including its parents.
  float EffectiveGain(int groupIndex) const;

  static float DecibelsToGain(float decibels);

 private:
  friend class Audio;
  std::array<AudioMixerGroup, kGroupCount> groups_;
  std::array<float, kGroupCount> decibels_{};
  Audio* owner_ = nullptr;  // told when a gain changes
};

}  // namespace engine

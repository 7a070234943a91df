/*
 * Keeps a volume in decibels for each group and turns it into linear gain. SetFloat finds the
 * group by its parameter name, stores the clamped value and tells the owning Audio, which
 * recomputes all group gains and hands them to the core.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/log.h"

namespace engine {

AudioMixer::AudioMixer() {
  // Each group sits at its own index; parent -1 ends the walk in EffectiveGain.
  groups_[kMaster] = {"Master", "VolMaster", kMaster, -1};
  groups_[kMusic] = {"Music", "VolMusic", kMusic, kMaster};
  groups_[kSfx] = {"SFX", "VolSFX", kSfx, kMaster};
  decibels_.fill(0.0f);
}

AudioMixer& AudioMixer::Main() { return Audio::Get().mixer(); }

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  for (auto& g : groups_) {
    if (g.volumeParameter != name) continue;
    if (!std::isfinite(decibels)) {
      Log::Warning("audio: mixer parameter \"", name, "\" refused a non-finite value");
      return false;
    }
    decibels_[g.index] = std::clamp(decibels, kSilentDb, kMaxDb);
    if (owner_) owner_->GainsChanged();
    return true;
  }
  Log::Warning("audio: the mixer has no parameter \"", name, "\"");
  return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  for (auto& g : groups_)
    if (g.volumeParameter == name) {
      decibels = decibels_[g.index];
      return true;
    }
  return false;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (auto& g : groups_)
    if (g.name == name) return &g;
  return nullptr;
}

float AudioMixer::EffectiveGain(int groupIndex) const {
  float gain = 1.0f;
  for (int i = groupIndex; i >= 0 && i < kGroupCount; i = groups_[i].parent) gain *= DecibelsToGain(decibels_[i]);
  return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
  // Written as a negation so NaN also gives silence; the lowest setting is a true zero.
  if (!(decibels > kSilentDb)) return 0.0f;
  return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

}  // namespace engine

/*
 * Builds a clip from raw samples, so that a clip with an out-of-range rate carries a name but no
 * samples, and the others hold finite values only.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/log.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int sampleRate, std::vector<float> samples) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  if (sampleRate < kMinRate || sampleRate > kMaxRate) {
    Log::Warning("audio: clip \"", name, "\" has an unusable sample rate ", sampleRate, "; it stays silent");
    clip->name_ = std::move(name);
    return clip;
  }
  size_t bad = 0;
  for (float& s : samples)
    if (!std::isfinite(s)) {
      // Voices are summed, so one NaN would spoil that output sample for all of them.
      s = 0.0f;
      ++bad;
    }
  if (bad) Log::Warning("audio: clip \"", name, "\" had ", bad, " non-finite sample(s), silenced");
  clip->name_ = std::move(name);
  clip->sampleRate_ = sampleRate;
  clip->data_ = std::move(samples);
  return clip;
}

}  // namespace engine

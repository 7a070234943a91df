#include "mix_core.h"

#include <algorithm>
#include <cmath>

namespace engine {

MixCore::MixCore(int outputRate) : outputRate_(outputRate) {
  groupGains_.fill(1.0f);
  voices_.reserve(64);
  work_.reserve(64);
}

uint64_t MixCore::Add(AudioClipPtr clip, const VoiceParams& params) {
  if (!clip || clip->samples() == 0) return 0;
  Voice v;
  v.id = nextId_++;
  v.clip = std::move(clip);
  v.params = params;
  std::lock_guard lock(mutex_);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void MixCore::Stop(uint64_t id) {
  AudioClipPtr release;  // drop the clip outside the lock
  std::lock_guard lock(mutex_);
  for (auto it = voices_.begin(); it != voices_.end(); ++it)
    if (it->id == id) {
      release = std::move(it->clip);
      voices_.erase(it);
      return;
    }
}

void MixCore::Update(uint64_t id, const VoiceParams& params) {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v.id == id) v.params = params;
}

bool MixCore::Playing(uint64_t id) const {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v.id == id) return !v.done;
  return false;
}

double MixCore::Position(uint64_t id) const {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v.id == id) return v.done ? 0.0 : v.position;
  return 0.0;
}

size_t MixCore::Count() const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done; }));
}

void MixCore::Sweep() {
  std::vector<AudioClipPtr> release;
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v.done) release.push_back(std::move(v.clip));
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

void MixCore::SetGroupGains(const std::array<float, AudioMixer::kGroupCount>& gains) {
  std::lock_guard lock(mutex_);
  groupGains_ = gains;
}

void MixCore::Render(float* out, int frames) {
  if (!out) {
    // Moving the voices on without samples takes a few steps each: done in
    // place under the lock, it needs no copy of the voices and no second lock.
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
      if (v.done) continue;
      const int g = std::clamp(v.params.group, 0, AudioMixer::kGroupCount - 1);
      v.done = !MixVoice(v, v.params.gain * groupGains_[g], nullptr, frames);
    }
    return;
  }
  std::fill(out, out + frames, 0.0f);
  std::array<float, AudioMixer::kGroupCount> gains;
  {
    std::lock_guard lock(mutex_);
    work_.assign(voices_.begin(), voices_.end());
    gains = groupGains_;
  }
  for (auto& v : work_) {
    if (v.done) continue;
    const int g = std::clamp(v.params.group, 0, AudioMixer::kGroupCount - 1);
    v.done = !MixVoice(v, v.params.gain * gains[g], out, frames);
  }
  {
    std::lock_guard lock(mutex_);
    // Voices stopped meanwhile are simply gone; a voice is matched by its id.
    for (const auto& w : work_)
      for (auto& v : voices_)
        if (v.id == w.id) {
          v.position = w.position;
          v.appliedGain = w.appliedGain;
          v.done = v.done || w.done;
        }
  }
  // Keep the clips alive only as long as the voice list does.
  for (auto& w : work_) w.clip.reset();
  work_.clear();
}

bool MixCore::MixVoice(Voice& v, float targetGain, float* out, int frames) const {
  const std::vector<float>& s = v.clip->data();
  const double length = static_cast<double>(s.size());
  if (s.empty()) return false;  // nothing to play: over at once
  const double step = static_cast<double>(Audio::SanitizePitch(v.params.pitch)) * v.clip->frequency() / outputRate_;
  // Gain changes ramp over one buffer so that switching a group on or off
  // does not click.
  const float startGain = v.appliedGain < 0 ? targetGain : v.appliedGain;
  const float gainStep = (targetGain - startGain) / static_cast<float>(frames);
  double pos = v.position;
  if (!out) {
    // Nothing to hear: the position jumps to where the samples would have
    // moved it, and a clip that runs out within the buffer ends.
    pos += step * frames;
    v.appliedGain = targetGain;
    if (pos >= length && !v.params.loop) {
      v.position = pos;
      return false;
    }
    v.position = pos >= length ? std::fmod(pos, length) : pos;
    return true;
  }
  for (int i = 0; i < frames; ++i) {
    if (pos >= length) {
      if (!v.params.loop) {
        v.position = pos;
        v.appliedGain = targetGain;
        return false;
      }
      pos = std::fmod(pos, length);
    }
    // Linear interpolation between the two neighbouring clip samples; past
    // the last sample a looping clip continues from its start, another one
    // fades into silence.
    const size_t i0 = static_cast<size_t>(pos);
    const size_t i1 = i0 + 1;
    const float frac = static_cast<float>(pos - static_cast<double>(i0));
    const float a = s[i0];
    const float b = i1 < s.size() ? s[i1] : (v.params.loop ? s[0] : 0.0f);
    const float gain = startGain + gainStep * static_cast<float>(i + 1);
    out[i] += (a + (b - a) * frac) * gain;
    pos += step;
  }
  v.position = pos;
  v.appliedGain = targetGain;
  if (pos >= length && !v.params.loop) return false;
  return true;
}

}  // namespace engine

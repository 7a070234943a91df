#pragma once
// A sound: mono 32-bit float samples at a sample rate (44100 or 48000 Hz;
// any rate from 8000 to 192000 plays, resampled to the device). Clips are
// immutable once made and shared between the sources that play them.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Non-finite samples become 0 and an unusable rate yields an empty clip,
  // each with a warning.
  static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  size_t samples() const { return data_.size(); }
  float length() const { return sampleRate_ > 0 ? static_cast<float>(data_.size()) / sampleRate_ : 0.0f; }
  const std::vector<float>& data() const { return data_; }

  static constexpr int kMinRate = 8000;
  static constexpr int kMaxRate = 192000;

 private:
  AudioClip() = default;
  std::string name_;
  int sampleRate_ = 0;
  std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

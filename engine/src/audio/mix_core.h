#pragma once
// The voices and the mixing arithmetic, shared by the main thread (which
// starts, stops and retunes voices) and the render side (the device callback
// or the silent backend). One mutex guards the voice list; Render copies the
// voices out under it, mixes without it, and writes positions back under it
// (with nothing to mix into, it moves them on in place under it).
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

class MixCore {
 public:
  explicit MixCore(int outputRate);

  int outputRate() const { return outputRate_; }

  uint64_t Add(AudioClipPtr clip, const VoiceParams& params);
  void Stop(uint64_t id);
  void Update(uint64_t id, const VoiceParams& params);
  bool Playing(uint64_t id) const;
  double Position(uint64_t id) const;
  size_t Count() const;
  // Forgets voices that ended (main thread, once a frame).
  void Sweep();
  void SetGroupGains(const std::array<float, AudioMixer::kGroupCount>& gains);

  // Mixes `frames` mono samples into `out` (overwrites it).
  // Mixes `frames` samples into `out`; without `out`, only moves the voices on.
  void Render(float* out, int frames);

 private:
  struct Voice {
    uint64_t id = 0;
    AudioClipPtr clip;
    double position = 0;  // in clip samples
    VoiceParams params;
    float appliedGain = -1;  // the gain at the end of the last buffer; -1 before the first
    bool done = false;
  };
  // Mixes one voice; false once it has ended.
  bool MixVoice(Voice& v, float targetGain, float* out, int frames) const;

  const int outputRate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;                                // guarded
  std::array<float, AudioMixer::kGroupCount> groupGains_{};  // guarded
  uint64_t nextId_ = 1;                                      // main thread only
  std::vector<Voice> work_;                                  // render side only
};

}  // namespace engine

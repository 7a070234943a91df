#pragma once
// The SDL output device. Open() returns null when no device can be opened
// (no audio driver, no sound card); the service then renders silently.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class MixCore;

class AudioDevice {
 public:
  static std::unique_ptr<AudioDevice> Open(int preferredRate);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  int rate() const { return rate_; }
  // Starts the callback pulling from `core` (which must outlive the device).
  void Start(MixCore* core);

 private:
  AudioDevice() = default;
  static void Callback(void* self, uint8_t* stream, int bytes);
  uint32_t id_ = 0;
  int rate_ = 0;
  int channels_ = 0;
  MixCore* core_ = nullptr;
  std::vector<float> mono_;
  bool ownsSubsystem_ = false;
};

}  // namespace engine

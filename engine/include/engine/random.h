#pragma once
// The engine's seedable random source; every draw in the game comes from it.
#include <cstdint>

#include "engine/engine.h"

namespace engine {

// Inline: the crowd draws hundreds of numbers a frame.
class Random {
 public:
  static void InitState(uint64_t seed);
  // Integer in [min, max); min when max <= min.
  static int Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the draw unbiased enough for play and the same on every machine.
    uint64_t r = Engine::Get().random()() >> 32;
    return static_cast<int>(min + static_cast<int64_t>((r * span) >> 32));
  }
  // Float in [min, max], both ends included.
  static float Range(float min, float max) { return min + (max - min) * value(); }
  // Float in [0, 1].
  static float value() {
    uint64_t r = Engine::Get().random()() >> 40;  // 24 bits
    return static_cast<float>(r) / 16777215.0f;
  }
};

}  // namespace engine

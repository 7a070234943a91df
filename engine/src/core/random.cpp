#include "engine/random.h"

#include "engine/engine.h"

namespace engine {

void Random::InitState(uint64_t seed) { Engine::Get().random().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift keeps the draw unbiased enough for play and the same on every machine.
  uint64_t r = Engine::Get().random()() >> 32;
  return static_cast<int>(min + static_cast<int64_t>((r * span) >> 32));
}

float Random::value() {
  uint64_t r = Engine::Get().random()() >> 40;  // 24 bits
  return static_cast<float>(r) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine

/*
 * Seeds the random generator of the current engine with one call.
 */
#include "engine/random.h"

#include "engine/engine.h"

namespace engine {

void Random::InitState(uint64_t seed) { Engine::Get().random().seed(seed); }

}  // namespace engine

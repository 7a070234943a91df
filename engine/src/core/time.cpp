/*
 * Passes time reads and the time scale to the current engine, and keeps no clock of its own.
 */
#include "engine/time.h"

#include "engine/engine.h"

namespace engine {

float Time::deltaTime() { return Engine::Get().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Get().unscaledDeltaTime(); }
double Time::time() { return Engine::Get().time(); }
double Time::unscaledTime() { return Engine::Get().unscaledTime(); }
float Time::fixedDeltaTime() { return Engine::Get().fixedDeltaTime(); }
float Time::timeScale() { return Engine::Get().timeScale(); }
// Passed on as given, so any limit on the scale is up to the engine.
void Time::SetTimeScale(float scale) { Engine::Get().SetTimeScale(scale); }
uint64_t Time::frameCount() { return Engine::Get().frameCount(); }

}  // namespace engine

/*
 * Keeps one SDL controller open and rumbles it on request. The ControllerRumble pointer handed out
 * is really a RumbleState, which holds the open controller between calls, and Play looks for
 * another when that one is gone. Each handle from Create goes to Destroy once, which balances
 * SDL's count of subsystem users.
 */
#include "controller_rumble.h"

#include <SDL.h>

#include "engine/log.h"

namespace engine {
namespace {

struct RumbleState {
  SDL_GameController* controller = nullptr;
};

RumbleState* State(ControllerRumble* r) { return reinterpret_cast<RumbleState*>(r); }

SDL_GameController* Attached(RumbleState& s) {
  if (s.controller && SDL_GameControllerGetAttached(s.controller)) return s.controller;
  if (s.controller) {
    SDL_GameControllerClose(s.controller);
    s.controller = nullptr;
  }
  SDL_GameControllerUpdate();
  // The first controller that opens is kept; one that fails to open is passed over.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i) && (s.controller = SDL_GameControllerOpen(i))) {
      Log::Info("haptics: rumbling game controller \"", SDL_GameControllerName(s.controller), "\"");
      break;
    }
  return s.controller;
}

}  // namespace

ControllerRumble* ControllerRumble::Create() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Info("haptics: no game controller support (", SDL_GetError(), ")");
    return nullptr;
  }
  return reinterpret_cast<ControllerRumble*>(new RumbleState());
}

void ControllerRumble::Destroy(ControllerRumble* rumble) {
  if (!rumble) return;
  RumbleState* s = State(rumble);
  // The controller is closed while its subsystem is still up, so the quit comes last.
  if (s->controller) SDL_GameControllerClose(s->controller);
  delete s;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::Play(ControllerRumble* rumble, uint16_t low, uint16_t high, uint32_t ms) {
  if (!rumble) return;
  if (SDL_GameController* c = Attached(*State(rumble))) SDL_GameControllerRumble(c, low, high, ms);
}

}  // namespace engine

#include <SDL.h>

#include <algorithm>

#include "app/loops.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "game/scenes/build_index.h"
#include "game/scenes/game_scenes.h"

namespace depot::app {

int RunWindow(const Options& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error("cannot open a window: ", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("depot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) {
    engine::Log::Error("cannot open a window: ", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  engine::EngineConfig config;
  config.dataDir = engine::DataDir::Resolve(options.dataDir);
  config.seed = options.seedGiven ? options.seed : static_cast<uint64_t>(SDL_GetPerformanceCounter());
  config.headless = false;
  {
    engine::Engine engine(config);
    RegisterGameScenes();
    engine.LoadScene(build_index::kBoot);
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running) {
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) running = false;
      Uint64 now = SDL_GetPerformanceCounter();
      float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
      last = now;
      engine.Frame(std::min(dt, 1.0f / 3.0f));
      const bool boot = engine.ActiveScene().buildIndex() == build_index::kBoot;
      SDL_SetRenderDrawColor(renderer, boot ? 24 : 70, boot ? 32 : 150, boot ? 64 : 90, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
    engine.Quit();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace depot::app

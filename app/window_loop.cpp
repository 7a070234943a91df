#include <SDL.h>

#include <algorithm>

#include "app/loops.h"
#include "app/script_setup.h"
#include "engine/sdl_input.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "game/scenes/build_index.h"
#include "game/scenes/game_scenes.h"

namespace depot::app {

int RunWindow(const Options& options) {
  engine::DisplayConfig window;
  if (options.sizeGiven) {
    window.width = options.width;
    window.height = options.height;
  }
  if (!engine::Display::Open(window)) {
    engine::Log::Error("no window could be opened; try --headless");
    return 1;
  }
  engine::Display* display = engine::Display::Current();
  engine::EngineConfig config;
  config.dataDir = engine::DataDir::Resolve(options.dataDir);
  config.seed = options.seedGiven ? options.seed : static_cast<uint64_t>(SDL_GetPerformanceCounter());
  config.headless = false;
  {
    engine::Engine engine(config);
    engine.Service<engine::Renderer>();
    display->SetEventHook([](const SDL_Event& e) { engine::FeedSdlEvent(e); });
    RegisterGameScenes({.debugPanel = options.debug});
    engine.LoadScene(build_index::kBoot);
    if (!options.script.empty() && !LoadScript(options.script)) {
      engine.Quit();
      engine::Display::Close();
      return 2;
    }
    Uint64 last = SDL_GetPerformanceCounter();
    while (display->PollEvents() && !engine.quitRequested()) {
      const Uint64 now = SDL_GetPerformanceCounter();
      const double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
      last = now;
      // A long stall (a dragged window, a breakpoint) counts as a third of a second.
      engine.Frame(static_cast<float>(std::min(dt, 1.0 / 3.0)));
    }
    engine.Quit();
  }
  engine::Display::Close();
  return 0;
}

}  // namespace depot::app

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "app/loops.h"
#include "app/script_setup.h"
#include "app/window_size.h"
#include "engine/sdl_input.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "game/scenes/build_index.h"
#include "game/scenes/game_scenes.h"

namespace depot::app {

namespace {

// The usable area of the display the window opens on; 0 x 0 when unknown.
WindowSize UsableDisplayArea() {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(0, &r) != 0) return {};
  return {r.w, r.h};
}

// The window takes the size the player left it at, as far as this display allows.
void ApplyRememberedSize(engine::Display& display, WindowSize usable) {
  const std::optional<WindowSize> remembered = RememberedWindowSize();
  if (!remembered) return;
  const WindowSize size = FitWindowSize(usable, remembered);
  SDL_SetWindowSize(display.window(), size.width, size.height);
  SDL_SetWindowPosition(display.window(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void RememberSize(const engine::Display& display) {
  // A maximised or full-screen window is not a size the player chose.
  if (SDL_GetWindowFlags(display.window()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(display.window(), &w, &h);
  RememberWindowSize({w, h});
}

}  // namespace

int RunWindow(const Options& options) {
  // The display's usable area is known once video is up; the window then
  // opens at a portrait size that fits it, unless --size says otherwise.
  const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  const WindowSize usable = video ? UsableDisplayArea() : WindowSize{};
  engine::DisplayConfig displayConfig;
  const WindowSize fitted = FitWindowSize(usable, std::nullopt);
  displayConfig.width = options.sizeGiven ? options.width : fitted.width;
  displayConfig.height = options.sizeGiven ? options.height : fitted.height;
  const bool opened = engine::Display::Open(displayConfig);
  if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the display holds its own
  if (!opened) {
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
    if (!options.sizeGiven) ApplyRememberedSize(*display, usable);  // --size wins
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
    RememberSize(*display);
    engine.Quit();
  }
  engine::Display::Close();
  return 0;
}

}  // namespace depot::app

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>

#include "app/loops.h"
#include "app/script_setup.h"
#include "app/summary.h"
#include "app/window_size.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/sdl_input.h"
#include "game/core/build_index.h"
#include "game/core/run_stats.h"
#include "game/persistence/persist_data.h"
#include "game/scenes/game_scenes.h"

namespace depot::app {
namespace {

// The display's refresh interval; 60 Hz when the display does not say.
std::chrono::nanoseconds RefreshInterval(engine::Display* display) {
  SDL_DisplayMode mode{};
  int hz = 0;
  const int index = SDL_GetWindowDisplayIndex(display->window());
  if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0) hz = mode.refresh_rate;
  if (hz <= 0) hz = 60;
  return std::chrono::nanoseconds(1000000000LL / hz);
}

double ProcessCpuSeconds() { return static_cast<double>(std::clock()) / static_cast<double>(CLOCKS_PER_SEC); }

}  // namespace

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
    RunStats::Reset();
    using Clock = std::chrono::steady_clock;
    const Clock::duration interval = RefreshInterval(display);
    // --seconds ends the run after that much game time; a paused clock still
    // ends it after as many frames as that takes at normal speed, and then some.
    const unsigned long long frameLimit = static_cast<unsigned long long>(options.seconds * 60.0) * 4 + 4;
    unsigned long long frames = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point frameStart = start;
    Uint64 last = SDL_GetPerformanceCounter();
    while (display->PollEvents() && !engine.quitRequested()) {
      const Uint64 now = SDL_GetPerformanceCounter();
      const double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
      last = now;
      // A long stall (a dragged window, a breakpoint) counts as a third of a second.
      engine.Frame(static_cast<float>(std::min(dt, 1.0 / 3.0)));
      ++frames;
      if (options.secondsGiven && (engine.time() + 1e-9 >= options.seconds || frames >= frameLimit)) break;
      // Where presenting does not wait for the display (no vsync, virtual
      // displays, some drivers and remote desktops) the rest of the refresh
      // interval is slept off: a frame the display cannot show only heats the
      // machine. Counting from the last deadline keeps the pace exact.
      const Clock::time_point deadline = frameStart + interval;
      if (Clock::now() < deadline) {
        std::this_thread::sleep_until(deadline);
        frameStart = deadline;
      } else {
        frameStart = Clock::now();
      }
    }
    std::string summary;
    if (options.secondsGiven) {
      RunTimes times;
      times.gameSeconds = engine.time();
      times.frames = frames;
      times.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      times.cpuSeconds = ProcessCpuSeconds();
      summary = SummaryJson(times);
    }
    RememberSize(*display);
    engine.Quit();
    // Files still on their way to disk (a scene without the persistence
    // service, say) are written before the process ends.
    (void)PersistData::WaitForSaves();
    if (!summary.empty()) {
      std::printf("%s\n", summary.c_str());
      std::fflush(stdout);
    }
  }
  engine::Display::Close();
  return 0;
}

}  // namespace depot::app

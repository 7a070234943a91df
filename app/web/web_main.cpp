// The browser build's entry: the page (index.html) has mounted the data
// directory on IndexedDB and loaded it before this runs; the game then runs
// one frame per animation frame of the browser, and every file it replaces
// is copied back to IndexedDB at once.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/log_setup.h"
#include "app/loops.h"
#include "app/options.h"
#include "app/summary.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/script_player.h"
#include "engine/sdl_input.h"
#include "engine/services/link_opener.h"
#include "game/core/build_index.h"
#include "game/core/run_stats.h"
#include "game/persistence/persist_data.h"
#include "game/scenes/game_scenes.h"

namespace {

// Where the page mounted IndexedDB (web/pre.js) and where the data file put
// the localization tables.
constexpr const char* kDataDir = "/data";
constexpr const char* kAssetDir = "/assets";

// The page's storage sync; it runs one sync at a time and one more when
// asked again meanwhile, so none is lost and none piles up.
EM_JS(void, SyncStorage, (), {
  if (Module.depotSync) Module.depotSync();
});

EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

// The canvas's size on screen in device pixels, as the page lays it out.
EM_JS(int, CanvasPixelWidth, (), {
  var c = Module.canvas;
  return Math.max(1, Math.round(c.getBoundingClientRect().width * (window.devicePixelRatio || 1)));
});
EM_JS(int, CanvasPixelHeight, (), {
  var c = Module.canvas;
  return Math.max(1, Math.round(c.getBoundingClientRect().height * (window.devicePixelRatio || 1)));
});

EM_JS(void, ReportStarted, (), {
  if (Module.depotStarted) Module.depotStarted();
});

struct WebGame {
  engine::Engine* engine = nullptr;
  engine::Display* display = nullptr;
  Uint64 last = 0;
  // For the page's measurements: frames run and the time spent in them.
  unsigned long long frames = 0;
  double frameMs = 0;
};

WebGame& Game() {
  static WebGame game;
  return game;
}

// The window follows the canvas: SDL draws in device pixels, so the layout
// sees the phone's real resolution and text stays sharp. (SDL itself sets
// the canvas to its CSS size when the browser window resizes; this puts the
// device pixels back the frame after.)
void FollowCanvas(WebGame& g) {
  const int w = CanvasPixelWidth();
  const int h = CanvasPixelHeight();
  int current = 0, currentHeight = 0;
  SDL_GetWindowSize(g.display->window(), &current, &currentHeight);
  if (w == current && h == currentHeight) return;
  SDL_SetWindowSize(g.display->window(), w, h);
}

bool StartGame();

void Frame() {
  WebGame& g = Game();
  if (!g.engine) {
    if (!StartGame()) emscripten_cancel_main_loop();
    return;
  }
  FollowCanvas(g);
  if (!g.display->PollEvents() || g.engine->quitRequested()) {
    // Nothing in the game asks a page to close; should it, the game ends as
    // on the desktop and its last save reaches storage.
    emscripten_cancel_main_loop();
    g.engine->Quit();
    (void)PersistData::WaitForSaves();
    SyncStorage();
    return;
  }
  const Uint64 now = SDL_GetPerformanceCounter();
  const double dt = static_cast<double>(now - g.last) / static_cast<double>(SDL_GetPerformanceFrequency());
  g.last = now;
  // A stall counts as a third of a second, as on the desktop; a page hidden
  // for long starts again from its save instead (pre.js), which pays the
  // time away.
  const double start = emscripten_get_now();
  g.engine->Frame(static_cast<float>(std::min(dt, 1.0 / 3.0)));
  g.frameMs += emscripten_get_now() - start;
  ++g.frames;
}

// The buttons answer the mouse; a finger moves it too, through the mouse
// events SDL makes from the first finger (and the fingers themselves pan,
// pinch and swipe). A browser may follow a tap with mouse events of its
// own: those would press a second time, so while a finger is down, and a
// moment after, only SDL's are taken.
void FeedOnce(const SDL_Event& e) {
  static int fingersDown = 0;
  static Uint32 lastFingerAt = 0;
  constexpr Uint32 kEchoMs = 800;
  switch (e.type) {
    case SDL_FINGERDOWN:
      ++fingersDown;
      lastFingerAt = SDL_GetTicks();
      break;
    case SDL_FINGERUP:
      fingersDown = std::max(0, fingersDown - 1);
      lastFingerAt = SDL_GetTicks();
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const Uint32 which = e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
      const bool echo = fingersDown > 0 || (lastFingerAt != 0 && SDL_GetTicks() - lastFingerAt < kEchoMs);
      if (which != SDL_TOUCH_MOUSEID && echo) return;
      break;
    }
    default:
      break;
  }
  engine::FeedSdlEvent(e);
}

depot::app::Options& StartOptions() {
  static depot::app::Options options;
  return options;
}

// Runs in the first frame: the renderer paces its frames by the browser's
// only once the main loop exists, else every present would wait out a
// frame in a busy loop.
bool StartGame() {
  const depot::app::Options& options = StartOptions();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  engine::DisplayConfig displayConfig;
  displayConfig.width = CanvasPixelWidth();
  displayConfig.height = CanvasPixelHeight();
  if (!engine::Display::Open(displayConfig)) return false;
  WebGame& g = Game();
  g.display = engine::Display::Current();
  engine::EngineConfig config;
  config.dataDir = options.dataDir.empty() ? kDataDir : options.dataDir;
  config.seed = options.seedGiven ? options.seed : static_cast<uint64_t>(SDL_GetPerformanceCounter());
  config.headless = false;
  // The game runs until the page goes: it is never destroyed.
  g.engine = new engine::Engine(config);
  g.engine->Service<engine::Renderer>();
  engine::files::SetReplacedHook(&SyncStorage);
  engine::LinkOpener::SetLauncher([](const std::string& url) {
    OpenInNewTab(url.c_str());
    return true;
  });
  g.display->SetEventHook(&FeedOnce);
  RegisterGameScenes({.debugPanel = options.debug});
  g.engine->LoadScene(build_index::kBoot);
  RunStats::Reset();
  g.last = SDL_GetPerformanceCounter();
  ReportStarted();
  return true;
}

}  // namespace

extern "C" {

// The page is being hidden or closed: the game saves now, so a closed tab
// loses nothing, and the save goes to storage with everything else.
EMSCRIPTEN_KEEPALIVE void depot_web_save_now() {
  if (PersistData* data = PersistData::instance.Get()) {
    (void)data->Save();
    (void)PersistData::WaitForSaves();
  }
  SyncStorage();
}

// Holds the game still (an imported save is being put in place).
EMSCRIPTEN_KEEPALIVE void depot_web_pause() { emscripten_pause_main_loop(); }

// For scripts driving the page (the browser test): the state as the
// headless summary prints it, with the frames run and the milliseconds
// spent in them.
EMSCRIPTEN_KEEPALIVE const char* depot_web_summary() {
  static std::string text;
  const WebGame& g = Game();
  if (!g.engine) return "";
  depot::app::RunTimes times;
  times.gameSeconds = g.engine->time();
  times.frames = g.frames;
  times.wallSeconds = g.frameMs / 1000.0;
  text = depot::app::SummaryJson(times);
  return text.c_str();
}

// The centre of the active object of that name in canvas pixels, as "X Y",
// or "" when there is none on screen.
EMSCRIPTEN_KEEPALIVE const char* depot_web_point_of(const char* name) {
  static std::string text;
  text.clear();
  if (!Game().engine || !name) return "";
  std::optional<engine::Vec2> point;
  engine::Engine::Get().ForEachObject([&](engine::GameObject& o) {
    if (!point && o.activeInHierarchy() && o.name == name) point = engine::ScriptPlayer::Get().ScreenPointOf(o);
  });
  if (point) text = std::to_string(point->x) + " " + std::to_string(point->y);
  return text.c_str();
}
}

// The page passes its query as arguments: "?seed=1&debug" is "--seed 1
// --debug", and "?headless&seconds=60" runs the headless mode on a scratch
// directory and logs its summary.
int main(int argc, char** argv) {
  setenv("DEPOT_ASSET_DIR", kAssetDir, 0);
  // The browser's Web Audio; it starts on the page's first tap.
  setenv("SDL_AUDIODRIVER", "emscripten", 0);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = depot::app::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "depot: %s\n", error.c_str());
    return 2;
  }
  depot::app::ConfigureLog(*options);
  if (options->mode == depot::app::Options::Mode::Headless) {
    if (options->dataDir.empty()) options->dataDir = "/tmp/headless";
    return depot::app::RunHeadless(*options);
  }
  StartOptions() = *options;
  // One frame per animation frame of the browser; main returns at once and
  // the page keeps the game running.
  emscripten_set_main_loop(&Frame, 0, 0);
  return 0;
}

#include <chrono>
#include <cstdio>

#include "app/log_setup.h"
#include "app/loops.h"
#include "app/script_setup.h"
#include "app/summary.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/script_player.h"
#include "game/core/build_index.h"
#include "game/core/run_stats.h"
#include "game/persistence/persist_data.h"
#include "game/scenes/game_scenes.h"

namespace depot::app {

int RunHeadless(const Options& options) {
  constexpr float kFrame = 1.0f / 60.0f;
  engine::EngineConfig config;
  config.dataDir = engine::DataDir::Resolve(options.dataDir);
  config.seed = options.seed;
  config.headless = true;
  // Headless runs feed tools and tests: only warnings and errors reach
  // stderr unless --verbose asks for the rest (also when called directly).
  ConfigureLog(options);
  engine::Engine engine(config);
  // Without --size the screen keeps the 1080 x 1920 reference canvas that
  // headless scripts and their screenshots have always had.
  if (options.sizeGiven) engine::Screen::SetSize(options.width, options.height);
  RunStats::Reset();
  RegisterGameScenes({.debugPanel = options.debug});
  engine.LoadScene(build_index::kBoot);
  double seconds = options.seconds;
  if (!options.script.empty()) {
    if (!LoadScript(options.script)) return 2;
    // Without --seconds a scripted run lasts until a second after its last command.
    if (!options.secondsGiven) seconds = engine::ScriptPlayer::Get().endTime() + 1.0;
  }

  const auto start = std::chrono::steady_clock::now();
  // A paused clock (time scale 0) still ends the run after as many frames as
  // the requested game time takes at normal speed, and then some.
  const unsigned long long frameLimit = static_cast<unsigned long long>(seconds / kFrame) * 4 + 4;
  unsigned long long frames = 0;
  while (engine.time() + 1e-9 < seconds && frames < frameLimit && !engine.quitRequested()) {
    engine.Frame(kFrame);
    ++frames;
  }
  RunTimes times;
  times.gameSeconds = engine.time();
  times.frames = frames;
  times.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string summary = SummaryJson(times);
  engine.Quit();
  // Files still on their way to disk (a scene without the persistence
  // service, say) are written before the process ends.
  (void)PersistData::WaitForSaves();
  std::printf("%s\n", summary.c_str());
  std::fflush(stdout);
  if (!options.script.empty() && !ScriptPlayedCleanly()) return 1;
  return 0;
}

}  // namespace depot::app

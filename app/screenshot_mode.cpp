#include <cstdio>
#include <string>

#include "app/loops.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "game/core/build_index.h"
#include "game/persistence/persist_data.h"
#include "game/scenes/game_scenes.h"

namespace depot::app {

int RunScreenshot(const Options& options) {
  const int width = options.width, height = options.height;
  // A target that may not be replaced is refused before any frame is drawn.
  std::string target, refused;
  if (!engine::files::WriteTarget(options.screenshot, target, refused)) {
    std::fprintf(stderr, "depot: cannot write the screenshot: %s\n", refused.c_str());
    return 2;
  }
  engine::EngineConfig config;
  config.dataDir = engine::DataDir::Resolve(options.dataDir);
  config.seed = options.seed;
  config.headless = true;  // frames are drawn offscreen, once, at the end
  engine::Engine engine(config);
  engine::Screen::SetSize(width, height);
  RegisterGameScenes({.debugPanel = options.debug});
  engine.LoadScene(build_index::kBoot);
  // The frames count from the city's first: the boot and loading screens
  // before it take a few hundred frames that no caller should have to know.
  // A city that never opens still gets its screenshot, a minute later.
  constexpr int kMaxWaitFrames = 60 * 60;
  for (int i = 0; i < kMaxWaitFrames && !build_index::IsCity(engine.ActiveScene().buildIndex()); ++i) {
    engine.Frame(1.0f / 60.0f);
  }
  if (!build_index::IsCity(engine.ActiveScene().buildIndex())) {
    engine::Log::Warning("screenshot: no city opened within a minute; the frames count from now");
  }
  for (int i = 0; i < options.frames; ++i) engine.Frame(1.0f / 60.0f);
  const bool ok = engine.Service<engine::Renderer>().Screenshot(options.screenshot, width, height);
  engine.Quit();
  (void)PersistData::WaitForSaves();  // files still on their way to disk
  if (!ok) {
    engine::Log::Error("screenshot not written: ", options.screenshot);
    return 1;
  }
  return 0;
}

}  // namespace depot::app

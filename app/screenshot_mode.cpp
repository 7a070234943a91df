#include <cstdio>
#include <string>

#include "app/loops.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "game/persistence/persist_data.h"
#include "game/scenes/build_index.h"
#include "game/scenes/game_scenes.h"

namespace depot::app {

int RunScreenshot(const Options& options) {
  constexpr int kWidth = 540, kHeight = 960;  // the phone-shaped window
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
  engine::Screen::SetSize(kWidth, kHeight);
  RegisterGameScenes({.debugPanel = options.debug});
  engine.LoadScene(build_index::kBoot);
  for (int i = 0; i < options.frames; ++i) engine.Frame(1.0f / 60.0f);
  const bool ok = engine.Service<engine::Renderer>().Screenshot(options.screenshot, kWidth, kHeight);
  engine.Quit();
  (void)PersistData::WaitForSaves();  // files still on their way to disk
  if (!ok) {
    engine::Log::Error("screenshot not written: ", options.screenshot);
    return 1;
  }
  return 0;
}

}  // namespace depot::app

// One rendered frame of a running city at phone size, drawn offscreen by the
// software renderer: the cost a player's frame adds on top of the simulation.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "game/core/build_index.h"
#include "game/scenes/game_scenes.h"
#include "support/test_world.h"

namespace {

void BM_CityRenderedFrame(benchmark::State& state) {
  const std::string dir = depot::testing::MakeTempDir("depot-bench");
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  {
    engine::EngineConfig config;
    config.dataDir = dir;
    engine::Engine engine(config);
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    engine::Screen::SetSize(w, h);
    RegisterGameScenes();
    engine.LoadScene(build_index::City(0));
    for (int i = 0; i < 60 * 60; ++i) engine.Frame(1.0f / 60.0f);  // a minute in: buses and a crowd
    auto& renderer = engine.Service<engine::Renderer>();
    renderer.RenderToPixels(w, h);  // warm the caches
    for (auto _ : state) {
      auto pixels = renderer.RenderToPixels(w, h);
      benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["shapes"] = renderer.stats().shapes;
    state.counters["faces"] = renderer.stats().faces;
  }
  depot::testing::RemoveTree(dir);
}
BENCHMARK(BM_CityRenderedFrame)->Args({540, 960})->Unit(benchmark::kMillisecond);

}  // namespace
